/*
 * Gives a tab widget checked access to its pages as TTabSheet pointers.
 */
#include "platform/ui/PageControl.h"

#include "platform/core/Errors.h"
#include "platform/ui/TabSheet.h"

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabPosition(QTabWidget::South);
    setUsesScrollButtons(false);
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(index);
    }
    // The cast is unchecked, so only TTabSheet objects may be added as tabs.
    return static_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::ActivePage() const {
    // Null when the control has no pages.
    return static_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // indexOf gives -1 for a page of another control, which is then ignored.
    if (page != nullptr && indexOf(page) >= 0) {
        setCurrentWidget(page);
    }
}
