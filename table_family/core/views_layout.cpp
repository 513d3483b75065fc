/*
 * Fixed sizes, positions and curve colours handed to the shared result views; there is no logic
 * here.
 */
#include "table_family/core/views_layout.h"

namespace table_family {

namespace {

constexpr views::Colour colours[] = {{1, 0, 0},       {0, 0, 1},    {0, 0.5f, 0.5f}, {0, 0.7f, 1},
                                     {0, 1, 0},       {0.2f, 0.2f, 0}, {0.8f, 0.5f, 1}, {0.5f, 0, 0.5f},
                                     {0.5f, 0.3f, 0}, {0.1f, 0.8f, 0.1f}, {0.5f, 0.8f, 0}};

} // namespace

// The header's extern declaration gives this const object external linkage; without that include,
// other files could not link to it.
const views::ViewsLayout viewsLayout{
    .graphsWindowWidth = 868,
    .graphsPanelWidth = 830,
    .graphsButtonsX = 640,
    .plotLeftMargin = 40,
    .plotRightMargin = 60,
    .timeLabelY = -98,
    .curveColours = colours,
    .phaseWindowHeight = 473,
    .phaseStyle = views::PhaseStyle::dots,
    .chooserWindowHeight = 215,
    .chooserListHeight = 165,
    .chooserButtonX = 136,
};

} // namespace table_family
