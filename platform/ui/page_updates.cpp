#include "platform/ui/page_updates.h"

#include <QEvent>
#include <QTabWidget>

namespace zvk {

namespace {

// The stack shows and hides its pages explicitly: ShowToParent and HideToParent come with every
// change of page, whether or not the window is on screen.
class PageUpdatesFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            static_cast<QWidget*>(watched)->setUpdatesEnabled(true);
        else if (event->type() == QEvent::HideToParent)
            static_cast<QWidget*>(watched)->setUpdatesEnabled(false);
        return false;
    }
};

}  // namespace

void keepHiddenPagesQuiet(QTabWidget* tabs)
{
    auto* filter = new PageUpdatesFilter(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        page->installEventFilter(filter);
        page->setUpdatesEnabled(page == tabs->currentWidget());
    }
}

}  // namespace zvk
