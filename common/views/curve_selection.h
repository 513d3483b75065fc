// Which series the graphs window draws: the curve chooser's marks, shared by the
// chooser (which sets them) and the graphs window (which reads them); they last for
// the program's life.
#pragma once

#include <vector>

namespace views {

class CurveSelection {
public:
    explicit CurveSelection(int count) : chosen_(static_cast<std::size_t>(count), false) {}

    int count() const { return static_cast<int>(chosen_.size()); }
    bool chosen(int curve) const { return chosen_.at(static_cast<std::size_t>(curve)); }
    bool any() const
    {
        for (const bool on : chosen_)
            if (on)
                return true;
        return false;
    }
    void choose(int curve, bool on) { chosen_.at(static_cast<std::size_t>(curve)) = on; }

private:
    std::vector<bool> chosen_;
};

} // namespace views
