#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decorstudio/model/FinishPreview.h"
#include "decorstudio/model/StudioDocument.h"
#include "decorstudio/model/StudioTools.h"

class PhotoCanvas;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

// decorstudio's one window: the photograph on the left, and beside it the scene's surfaces,
// the tools that mark them and set their corners, their size and their finishes. The
// document (decorstudio/model) does everything beyond drawing; the window forwards each
// control's change to it as one edit and shows the document again after every change. Errors
// of an edit are reported (platform/ui/ExceptionReport.h) and leave the scene as it was.
//
// The dialogs the window asks through are functions that tests replace, so that no test
// waits on a modal dialog.
class TStudioForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TStudioForm(QWidget* parent = nullptr);
    ~TStudioForm() override;

    // Opens a photograph (a new scene) or a manifest (".toml"), offering the autosave of
    // the scene when there is one. The document open stays when it fails (the error passes).
    void OpenFile(const std::string& path);
    StudioDocument* Document() { return document_.get(); }
    StudioTools* Tools() { return tools_.get(); }
    PhotoCanvas* Canvas() { return canvas_; }
    // The surface and finish chosen in the lists (-1 for none).
    int CurrentSurface() const;
    int CurrentFinish() const;
    // The preview as shown, at its own size.
    const TBitmap& PreviewPicture() const { return previewPicture_; }

    void Save();
    void BuildLibrary();
    void AutosaveNow();

    // The controls, for the window's tests.
    QListWidget* SurfacesLB;
    QPushButton* AddSurfaceB;
    QPushButton* DeleteSurfaceB;
    QPushButton* SurfaceUpB;
    QPushButton* SurfaceDownB;
    QLineEdit* SurfaceNameE;
    QLineEdit* TabE;
    QCheckBox* OverlapCB;
    QLineEdit* ReferenceE;
    QDoubleSpinBox* ShadingE;
    std::vector<QToolButton*> ToolBs;  // in the order of StudioTools::Tool
    QSpinBox* BrushE;
    QCheckBox* SnapCB;
    QDoubleSpinBox* WidthE;
    QDoubleSpinBox* HeightE;
    QDoubleSpinBox* ScaleE;
    QLabel* RatioL;
    QListWidget* FinishesLB;
    QPushButton* AddSwatchesB;
    QPushButton* AddFolderB;
    QPushButton* AddColourB;
    QPushButton* DeleteFinishB;
    QPushButton* FinishUpB;
    QPushButton* FinishDownB;
    QLineEdit* FinishNameE;
    QLineEdit* ThumbnailE;
    QLineEdit* SwatchE;
    QDoubleSpinBox* SwatchWidthE;
    QDoubleSpinBox* SwatchHeightE;
    QLineEdit* ColourE;
    QComboBox* LayoutE;
    QComboBox* RotationE;
    QDoubleSpinBox* GroutE;
    QLineEdit* GroutColourE;
    QLineEdit* SeedE;
    QSpinBox* QualityE;
    QCheckBox* LosslessCB;
    QAction* UndoA;
    QAction* RedoA;
    QAction* SaveA;
    QAction* BuildA;

    // What the window asks the user, replaced by tests.
    std::function<QStringList(const QString& title, const QString& filter)> AskOpenFiles;
    std::function<QString(const QString& title)> AskFolder;
    std::function<QString(const QString& title, const QString& suggested, const QString& filter)>
        AskSaveFile;
    // A swatch size in mm, width and height; nullopt when cancelled.
    std::function<std::optional<std::pair<double, double>>(const QString& what)> AskSwatchSize;
    std::function<std::optional<TColor>()> AskColour;
    std::function<bool(const QString& question)> AskYesNo;
    // Starts decorview on a library.
    std::function<void(const QString& library)> OpenInDecorview;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void MakeControls();
    QWidget* MakeSurfacePage();
    QWidget* MakeFinishPage();
    void SetDocument(std::unique_ptr<StudioDocument> document);
    // Shows the document again: lists, editors, preview, tools.
    void Refresh();
    void RefreshSurface();
    void RefreshFinish();
    void RefreshPreview();
    void RefreshOverlay();
    // The masks' pixels in colour at the preview's size, transparent elsewhere.
    QImage Tint(const std::vector<const SurfaceMask*>& masks, QRgb colour) const;
    void RunEdit(const std::function<void()>& edit);
    void EditFinish(const std::function<void(decorscene::FinishSpec&)>& change);
    void SizeTyped(bool widthTyped);
    void AddSwatches();
    void AddFolder();
    void AddColour();
    void OpenAsked();

    std::unique_ptr<StudioDocument> document_;
    std::unique_ptr<StudioTools> tools_;
    std::unique_ptr<FinishPreview> preview_;
    TBitmap previewPicture_;
    PhotoCanvas* canvas_ = nullptr;
    QTimer* autosaveTimer_ = nullptr;
    // The finish each surface shows, by surface index.
    std::vector<int> shownFinish_;
    bool refreshing_ = false;
    // What the others' tint was made for: the document's version and the surface worked on.
    std::pair<std::size_t, int> othersTintOf_{static_cast<std::size_t>(-1), -1};
    bool autosaveDue_ = false;
};
