/*
 * Answers Qt's accessibility queries for a TListBox and sends the events that announce its current
 * row. Qt calls the installed factory with a widget, gets a list interface back, and asks it for
 * rows by index, by screen point or by focus; all three go through child(), which makes a row's
 * interface once and keeps its id in a map. A row holds just a guarded pointer and an index.
 * Events carry the list box as object and the row as child index, and go to Qt first, then to one
 * process-wide listener.
 */
#include "platform/ui/pictures/ListBoxAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <map>
#include <utility>

#include "platform/ui/pictures/ListBox.h"

namespace {

// QRect built from two corners counts the second as inside the rectangle, so the size is passed
// instead.
QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// One row of a list box. It holds no text of its own: every answer is read from the list
// box when asked, so it stays true as rows are chosen, scrolled or replaced.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    RowAccessible(TListBox* listBox, int row) : listBox_(listBox), row_(row) {}

    // A row is a position, not an identity: after the list box is cleared and refilled, row 7 is
    // valid again and speaks for the new eighth row. Negative rows are not tested here because
    // child() makes none.
    bool isValid() const override { return listBox_ != nullptr && row_ < listBox_->Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return listBox_ != nullptr ? listBox_->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(listBox_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) {
            return {};
        }
        return QString::fromStdString(listBox_->ItemName(row_));
    }
    void setText(QAccessible::Text, const QString&) override {}

    // On the screen, as the columns are scrolled now.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = ToQRect(listBox_->ItemRect(row_));
        // ItemRect is in the viewport's coordinates, so the corner is mapped from the viewport;
        // the size carries over unchanged.
        return QRect(listBox_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const bool current = row_ == listBox_->ItemIndex();
        state.selected = current;
        state.focused = current && listBox_->hasFocus();
        const QRect local = ToQRect(listBox_->ItemRect(row_));
        // A row partly scrolled out still intersects the viewport and so does not count as
        // offscreen.
        state.offscreen = !local.intersects(listBox_->viewport()->rect());
        state.invisible = !listBox_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*: the two base classes sit at different
        // addresses in the object, and a plain this would hand the caller the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) {
            listBox_->ClickItem(row_);
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Space"), QStringLiteral("Enter")}
                                     : QStringList();
    }

  private:
    // Reads as null once the list box is destroyed.
    QPointer<TListBox> listBox_;
    int row_;
};

// The list box: its rows are its children. Each row's interface is made on first asking and
// registered with Qt, which hands out its id; the list box's interface removes them when it
// goes, which Qt does when the list box goes.
class ListBoxAccessible : public QAccessibleWidget {
  public:
    explicit ListBoxAccessible(TListBox* listBox) : QAccessibleWidget(listBox, QAccessible::List) {}

    ~ListBoxAccessible() override {
        for (const auto& [row, id] : rows_) {
            // Registration gave the rows to Qt, so they are deleted through their ids, not
            // directly.
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return ListBox()->Count(); }

    // Entries stay in the map when rows are removed, so a row that comes back gets the same
    // interface as before.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto found = rows_.find(index);
        if (found != rows_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* row = new RowAccessible(ListBox(), index);
        rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    // Compares by identity with the rows made so far. A row past the current count gives -1
    // although its entry remains, so the answer agrees with childCount().
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : rows_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return row < childCount() ? row : -1;
            }
        }
        return -1;
    }

    // x and y are on the screen.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = ListBox()->viewport()->mapFromGlobal(QPoint(x, y));
        const int row = ListBox()->ItemAtPos(at.x(), at.y());
        return row >= 0 ? child(row) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const int row = ListBox()->ItemIndex();
        return ListBox()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

  private:
    // The cast holds because the constructor takes nothing but a TListBox.
    TListBox* ListBox() const { return static_cast<TListBox*>(widget()); }

    // Row index to Qt's id; mutable because the const child() fills it.
    mutable std::map<int, QAccessible::Id> rows_;
};

// Qt tries the class names of an object's base classes as well, so a class derived from TListBox
// also gets this interface. Null leaves the object to other factories.
QAccessibleInterface* ListBoxFactory(const QString& className, QObject* object) {
    if (object != nullptr && object->isWidgetType() &&
        className == QLatin1String(TListBox::staticMetaObject.className())) {
        return new ListBoxAccessible(static_cast<TListBox*>(object));
    }
    return nullptr;
}

// Built on first use, so it is ready whatever the order of static initialisation.
ListBoxEventListener& Listener() {
    static ListBoxEventListener listener;
    return listener;
}

void SendRowEvent(TListBox& listBox, QAccessible::Event type, int row) {
    QAccessibleEvent event(&listBox, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
    // Calling an empty std::function throws, hence the test. The event lives on this stack frame,
    // so a listener must not keep a reference to it.
    if (Listener()) {
        Listener()(event);
    }
}

}  // namespace

void InstallListBoxAccessibility() {
    // Qt's list of factories lives as long as the process.
    static const bool installed = (QAccessible::installFactory(ListBoxFactory), true);
    static_cast<void>(installed);
}

void NotifyListBoxCurrentRow(TListBox& listBox) {
    // Read once, so both events name the same row even if a listener changes the selection in
    // between.
    const int row = listBox.ItemIndex();
    if (row < 0) {
        return;
    }
    SendRowEvent(listBox, QAccessible::Selection, row);
    if (listBox.hasFocus()) {
        SendRowEvent(listBox, QAccessible::Focus, row);
    }
}

void NotifyListBoxFocusedRow(TListBox& listBox) {
    if (listBox.ItemIndex() >= 0) {
        SendRowEvent(listBox, QAccessible::Focus, listBox.ItemIndex());
    }
}

ListBoxEventListener SetListBoxEventListener(ListBoxEventListener listener) {
    // Handing the old listener back lets a caller restore it later.
    return std::exchange(Listener(), std::move(listener));
}
