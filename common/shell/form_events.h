// The toolkit's OnShow and OnHide for a window class: `formShown` and `formHidden`
// run after the base class has handled a show or hide that the program asked for
// (not one the window system makes when it merely covers or uncovers the window).
#pragma once

#include <QHideEvent>
#include <QShowEvent>

namespace shell {

template <class Base>
class FormEvents : public Base {
public:
    using Base::Base;

protected:
    virtual void formShown() {}
    virtual void formHidden() {}

    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        if (!event->spontaneous())
            formShown();
    }
    void hideEvent(QHideEvent* event) override
    {
        Base::hideEvent(event);
        if (!event->spontaneous())
            formHidden();
    }
};

} // namespace shell
