/*
 * Shows designs as one row of thumbnails and turns clicks and keys into OnChoose and OnRemove
 * calls carrying the entry's row. Delete only reports the wish: the entry stays until Remove is
 * called.
 */
#include "decorview/ShortlistStrip.h"

#include <QKeyEvent>
#include <QPixmap>

#include "platform/ui/SystemColors.h"

ShortlistStrip::ShortlistStrip(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(kPictureWidth, kPictureHeight));
    setSpacing(2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Shortlist"));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(ButtonFaceColor()));
    setPalette(colours);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (OnChoose) {
            OnChoose(row(item));
        }
    });
    // Hidden explicitly, so showing the parent does not reveal the strip; it needs a show of its
    // own.
    hide();
}

void ShortlistStrip::Append(const QImage& picture, const std::string& code) {
    const QImage small = picture.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(small)), QString(), this);
    const QString text = QString::fromStdString(code);
    item->setToolTip(text);
    // No caption under the picture; the code still names the entry for screen readers.
    item->setData(Qt::AccessibleTextRole, text);
    item->setSizeHint(QSize(kPictureWidth + 8, kPictureHeight + 8));
}

void ShortlistStrip::Remove(int index) {
    // takeItem hands ownership back to the caller, hence the delete; for a row out of range it
    // returns null, which delete ignores.
    delete takeItem(index);
}

void ShortlistStrip::keyPressEvent(QKeyEvent* event) {
    const int selected = currentRow();
    // currentRow() is -1 without a current entry; such keys, and those with a modifier, get the
    // list's usual handling.
    if (selected >= 0 && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Delete:
                if (OnRemove) {
                    OnRemove(selected);
                }
                // The key counts as handled even when no callback is set, so the base class does
                // not see it.
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                if (OnChoose) {
                    OnChoose(selected);
                }
                return;
            default:
                break;
        }
    }
    QListWidget::keyPressEvent(event);
}
