#pragma once

#include <QImage>
#include <QListWidget>
#include <functional>
#include <string>

// The shortlist as the window shows it: a row of small pictures, one a design, in the order
// added, each with its design code as tooltip, scrolling sideways when they overflow. It
// holds only what it shows; the window keeps the designs and tells it of each change.
class ShortlistStrip : public QListWidget {
    Q_OBJECT

  public:
    // The strip's height, and the box each small picture is scaled into, keeping its shape.
    static constexpr int kHeight = 80;
    static constexpr int kPictureWidth = 64;
    static constexpr int kPictureHeight = 48;

    explicit ShortlistStrip(QWidget* parent);

    // Appends an entry: picture made small, code as its tooltip.
    void Append(const QImage& picture, const std::string& code);
    void Remove(int index);
    int Selected() const { return currentRow(); }

    // The user chose an entry: a click, Enter or Space on the selected one.
    std::function<void(int index)> OnChoose;
    // The user asked to remove the selected entry: Delete.
    std::function<void(int index)> OnRemove;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
