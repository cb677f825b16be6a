/*
 * Builds and drives the main window in which a user marks surfaces on a photograph, gives them
 * finishes and builds a library. Widget signals become edits of document_ through RunEdit, which
 * runs the change guarded and then shows the document again, so the controls mirror the document
 * and hold no scene data of their own. The Refresh family sets refreshing_ while it fills widgets,
 * and the edit handlers test it so that filling a box is not taken for typing. tools_ holds the
 * chosen surface, shownFinish_ the finish shown for each surface, and the canvas draws from
 * tools_, so SetDocument replaces these together and in a fixed order. A timer autosaves changed
 * work, while saving, building and closing share the Modified state of the document.
 */
#include "decorstudio/window/StudioWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <initializer_list>

#include "decorstudio/model/DecorStudioErrors.h"
#include "decorstudio/model/RectangleSize.h"
#include "decorstudio/model/SwatchImport.h"
#include "decorstudio/window/PhotoCanvas.h"
#include "platform/ui/ExceptionReport.h"
#include "tools/decorscene/ManifestWriter.h"

namespace fs = std::filesystem;

namespace {

// The interval of the timer that looks for work to autosave: 15000 ms is a look every 15 seconds,
// and a look with nothing changed since the last autosave or save writes nothing.
constexpr int kAutosaveMilliseconds = 15000;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// A page of the side panel: a titled box whose column starts with a list at most maxHeight
// pixels high; what the page holds besides is added to the column below it.
struct ListPage {
    QGroupBox* box;
    QVBoxLayout* column;
    QListWidget* list;
};

// The box is made without a parent: the caller puts it into a layout, and from then on Qt owns it.
// The layout and the list already belong to the box.
ListPage MakeListPage(const char* title, int maxHeight) {
    ListPage page;
    page.box = new QGroupBox(title);
    page.column = new QVBoxLayout(page.box);
    page.list = new QListWidget;
    page.list->setMaximumHeight(maxHeight);
    page.column->addWidget(page.list);
    return page;
}

// A row of buttons of a page, made with their labels and set side by side in the order
// given, added to its layout.
struct RowButton {
    // A reference to the caller's pointer, so that AddButtonRow can fill in the form's member
    // while making the button. The member named here must outlive the call, and it holds no button
    // before it.
    QPushButton*& button;
    const char* label;
};

void AddButtonRow(QVBoxLayout& layout, std::initializer_list<RowButton> buttons) {
    auto* row = new QHBoxLayout;
    for (const RowButton& b : buttons) {
        b.button = new QPushButton(b.label);
        row->addWidget(b.button);
    }
    layout.addLayout(row);
}

// Copies row by row because the two pictures may lay out their rows differently in memory. Both
// have 32 bits a pixel, so a row is Width() words, and Format_RGB32 ignores the top byte. The
// result owns its pixels and does not depend on the bitmap afterwards.
QImage ImageOf(const TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::copy(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width(),
                  reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    return image;
}

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) {
        w->setEnabled(on);
    }
}

// Makes a length box from 0 to the maximum with two decimals, so a typed 12.345 is kept to
// hundredths. With keyboard tracking off, the value is not announced at each key: typing 300 does
// not pass through 3 and 30.
QDoubleSpinBox* Millimetres(double maximum = 1e6) {
    auto* box = new QDoubleSpinBox;
    box->setRange(0, maximum);
    box->setDecimals(2);
    box->setSuffix(" mm");
    box->setKeyboardTracking(false);
    return box;
}

// The position in this table is the number cast to StudioTools::Tool when the button is clicked,
// so the order must match that enumeration. kToolTips runs parallel to it, and the loop that makes
// the buttons counts the same seven entries.
const char* kToolNames[] = {"Box", "Inside", "Outside", "Polygon", "Brush", "Eraser", "Corners"};
const char* kToolTips[] = {
    "Drag a box around the surface",
    "Click a point of the surface",
    "Click a point that is not the surface",
    "Click the polygon's corners; double-click or Enter closes it",
    "Drag to add to the mask",
    "Drag to take from the mask",
    "Click the four corners of a rectangle lying on the surface, then drag them",
};

}  // namespace

// Makes the widgets first, since Refresh at the end writes to them. The questions to the user are
// kept as callables which the rest of the form calls, so that the code asking for a file, a size
// or a colour does not touch the dialogs itself. An empty string or an empty optional means that
// the user cancelled.
TStudioForm::TStudioForm(QWidget* parent) : QMainWindow(parent) {
    MakeControls();
    AskOpenFiles = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileNames(this, title, QString(), filter);
    };
    AskFolder = [this](const QString& title) {
        return QFileDialog::getExistingDirectory(this, title);
    };
    AskSaveFile = [this](const QString& title, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, suggested, filter);
    };
    // Both lengths start at 300 mm. The dialog lives on the stack and owns its layout and boxes,
    // so the values are read before it goes out of scope; Cancel or closing it gives nullopt,
    // which the callers take as giving up the import.
    AskSwatchSize = [this](const QString& what) -> std::optional<std::pair<double, double>> {
        QDialog dialog(this);
        dialog.setWindowTitle("Swatch size");
        auto* form = new QFormLayout(&dialog);
        form->addRow(new QLabel("The real size of " + what + ":"));
        QDoubleSpinBox* width = Millimetres();
        QDoubleSpinBox* height = Millimetres();
        width->setValue(300);
        height->setValue(300);
        form->addRow("Width", width);
        form->addRow("Height", height);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return std::pair(width->value(), height->value());
    };
    AskColour = [this]() -> std::optional<TColor> {
        const QColor colour = QColorDialog::getColor(Qt::gray, this, "Paint colour");
        // QColorDialog returns an invalid colour when the user cancels; that is turned into
        // nullopt here so that it is not mistaken for black.
        if (!colour.isValid()) {
            return std::nullopt;
        }
        return RGB(static_cast<std::uint8_t>(colour.red()),
                   static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue()));
    };
    AskYesNo = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
    OpenInDecorview = [](const QString& library) {
        // decorview stands beside decorstudio when installed, or on PATH.
        const QString beside = QCoreApplication::applicationDirPath() + "/decorview";
        const QString program = QFileInfo(beside).isExecutable() ? beside : QString("decorview");
        // startDetached lets the viewer go on running after this window closes. It returns false
        // when the program cannot be started, and the exception then reaches the guard around the
        // menu action that called BuildLibrary.
        if (!QProcess::startDetached(program, {library})) {
            throw EDecorStudio("decorview could not be started");
        }
    };
    autosaveTimer_ = new QTimer(this);
    connect(autosaveTimer_, &QTimer::timeout, this, [this] {
        // autosaveDue_ is set by the document's OnChange and cleared by a successful autosave or
        // save, so a scene left alone is not written again at every tick.
        if (autosaveDue_) {
            AutosaveNow();
        }
    });
    autosaveTimer_->start(kAutosaveMilliseconds);
    Refresh();
}

// The members, tools_ among them, are destroyed before the QMainWindow base deletes its child
// widgets, so without this step the canvas would for a while point at tools that are gone.
TStudioForm::~TStudioForm() {
    // The canvas draws what the tools hold: it lets go of them first.
    canvas_->SetTools(nullptr);
}

// Makes the menus, the canvas and the side panel once. The handlers look up document_ and tools_
// when they run, not when they are connected, so they stay right when another document is opened
// and can be set up before there is one.
void TStudioForm::MakeControls() {
    setWindowTitle("decorstudio");
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open photograph or scene...", this, [this] { OpenAsked(); });
    open->setShortcut(QKeySequence::Open);
    SaveA = file->addAction("&Save", this, [this] { RunGuarded([this] { Save(); }); });
    SaveA->setShortcut(QKeySequence::Save);
    BuildA = file->addAction("&Build library...", this,
                             [this] { RunGuarded([this] { BuildLibrary(); }); });
    BuildA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, [this] { close(); });
    QMenu* edit = menuBar()->addMenu("&Edit");
    // Undo and redo go through RunEdit like other edits, because they can change the number, order
    // and contents of the surfaces and so need the whole window refreshed.
    UndoA = edit->addAction("&Undo", this, [this] { RunEdit([this] { document_->Undo(); }); });
    UndoA->setShortcut(QKeySequence::Undo);
    RedoA = edit->addAction("&Redo", this, [this] { RunEdit([this] { document_->Redo(); }); });
    RedoA->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    auto* splitter = new QSplitter;
    canvas_ = new PhotoCanvas;
    canvas_->RunGesture = [this](const std::function<void()>& gesture) {
        // The version is read before and after the gesture to tell an edit from mere drawing. An
        // empty gesture runs nothing and only redraws the overlay, which keeps a drag quick:
        // Refresh would lay the finishes over the photograph again.
        const std::size_t before = document_ ? document_->Version() : 0;
        if (gesture) {
            RunGuarded(gesture);
        }
        // A finished gesture that edited the scene shows it whole; one in progress only
        // what it draws.
        if (document_ && document_->Version() != before) {
            Refresh();
        } else {
            RefreshOverlay();
        }
    };
    splitter->addWidget(canvas_);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->addWidget(MakeSurfacePage());
    column->addWidget(MakeFinishPage());
    auto* sceneBox = new QGroupBox("Library");
    auto* sceneForm = new QFormLayout(sceneBox);
    QualityE = new QSpinBox;
    QualityE->setRange(1, 100);
    QualityE->setKeyboardTracking(false);
    LosslessCB = new QCheckBox("Lossless textures (BMP)");
    sceneForm->addRow("JPEG quality", QualityE);
    sceneForm->addRow(LosslessCB);
    // One handler serves both controls, as the document takes quality and losslessness together.
    // Without the test of refreshing_, filling the two boxes from a newly opened scene would count
    // as an edit, and the first would send the old value of the second.
    const auto quality = [this] {
        if (!refreshing_) {
            RunEdit([this] { document_->SetQuality(QualityE->value(), LosslessCB->isChecked()); });
        }
    };
    connect(QualityE, &QSpinBox::valueChanged, this, quality);
    connect(LosslessCB, &QCheckBox::toggled, this, quality);
    column->addWidget(sceneBox);
    column->addStretch();
    scroll->setWidget(panel);
    scroll->setMinimumWidth(360);
    splitter->addWidget(scroll);
    // Only the canvas takes the extra width when the window grows; the panel keeps its own.
    splitter->setStretchFactor(0, 1);
    setCentralWidget(splitter);
    statusBar()->showMessage("Open a photograph to start.");
}

// Makes the page of the surface list, the surface's fields, the marking tools and the
// measurements. The buttons must be made by AddButtonRow before they are connected, since their
// pointers are filled in there.
QWidget* TStudioForm::MakeSurfacePage() {
    const ListPage page = MakeListPage("Surfaces", 130);
    SurfacesLB = page.list;
    AddButtonRow(*page.column, {{AddSurfaceB, "Add"},
                                {DeleteSurfaceB, "Delete"},
                                {SurfaceUpB, "Up"},
                                {SurfaceDownB, "Down"}});
    connect(SurfacesLB, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refresh clears and refills this list, which moves its current row. The flag keeps those
        // moves from reaching the tools as if the user had chosen another surface.
        if (!refreshing_ && tools_) {
            tools_->SetSurface(row);
            Refresh();
        }
    });
    connect(AddSurfaceB, &QPushButton::clicked, this, [this] {
        RunEdit([this] {
            // n is counted before the addition, so it is also the index that a surface added at
            // the end takes. With no surface the name is "Floor" and n is 0; with two the name is
            // "Surface 3" and index 2 is selected.
            const int n = static_cast<int>(document_->Scene().surfaces.size());
            document_->AddSurface(n == 0 ? "Floor" : "Surface " + std::to_string(n + 1));
            tools_->SetSurface(n);
        });
    });
    connect(DeleteSurfaceB, &QPushButton::clicked, this, [this] {
        RunEdit([this] {
            const int s = CurrentSurface();
            document_->DeleteSurface(s);
            // Selects the surface that moved into the gap, or the new last one. Deleting index 2
            // of three leaves two, and min(2, 1) selects 1; deleting the only one gives min(0,
            // -1), which is -1, no surface.
            tools_->SetSurface(
                std::min(s, static_cast<int>(document_->Scene().surfaces.size()) - 1));
        });
    });
    // Up and Down differ only in the step of -1 or 1. The pairs copy the button pointers, so the
    // buttons must exist by now. The step is captured by an initialiser because C++17 does not let
    // a lambda capture a structured binding directly.
    for (const auto& [button, step] : {std::pair(SurfaceUpB, -1), std::pair(SurfaceDownB, 1)}) {
        connect(button, &QPushButton::clicked, this, [this, step = step] {
            RunEdit([this, step] {
                const int s = CurrentSurface();
                document_->MoveSurface(s, s + step);
                // shownFinish_ is indexed by surface, so its entries change places with the
                // surfaces; otherwise each of the two would be previewed with the finish chosen
                // for the other. It comes after MoveSurface so that a refused move, which throws,
                // leaves the choices alone.
                if (static_cast<std::size_t>(s) < shownFinish_.size() &&
                    static_cast<std::size_t>(s + step) < shownFinish_.size()) {
                    std::swap(shownFinish_[s], shownFinish_[s + step]);
                }
                tools_->SetSurface(s + step);
            });
        });
    }

    auto* form = new QFormLayout;
    SurfaceNameE = new QLineEdit;
    TabE = new QLineEdit;
    TabE->setPlaceholderText("the name");
    OverlapCB = new QCheckBox("May overlap other surfaces");
    ReferenceE = new QLineEdit;
    ReferenceE->setPlaceholderText("#RRGGBB, or the median");
    ShadingE = new QDoubleSpinBox;
    ShadingE->setRange(0, 1);
    ShadingE->setSingleStep(0.1);
    ShadingE->setKeyboardTracking(false);
    form->addRow("Name", SurfaceNameE);
    form->addRow("Picker caption", TabE);
    form->addRow("Photographed colour", ReferenceE);
    form->addRow("Shading", ShadingE);
    form->addRow(OverlapCB);
    page.column->addLayout(form);
    // editingFinished also comes when the box merely loses the focus, so the text is compared with
    // the document first and an unchanged name makes no edit.
    connect(SurfaceNameE, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_ && CurrentSurface() >= 0 &&
            S(SurfaceNameE->text()) != document_->Scene().surfaces[CurrentSurface()].spec.name) {
            RunEdit(
                [this] { document_->RenameSurface(CurrentSurface(), S(SurfaceNameE->text())); });
        }
    });
    connect(TabE, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_ && CurrentSurface() >= 0) {
            const decorscene::SurfaceSpec& spec =
                document_->Scene().surfaces[CurrentSurface()].spec;
            // An empty box stands for the surface's name. RefreshSurface does the reverse and
            // shows an empty box when the caption equals the name, so leaving the box untouched
            // does not count as a change.
            const std::string tab = TabE->text().isEmpty() ? spec.name : S(TabE->text());
            if (tab != spec.tab) {
                RunEdit([this, tab] { document_->SetTab(CurrentSurface(), tab); });
            }
        }
    });
    // Shared by the colour and the shading, which the document sets in one call. An empty colour
    // box gives no reference. Text that is no colour throws inside RunEdit, before anything is
    // set, and the refresh that follows puts the document's colour back in the box.
    const auto light = [this] {
        if (refreshing_ || CurrentSurface() < 0) {
            return;
        }
        RunEdit([this] {
            std::optional<TColor> reference;
            if (!ReferenceE->text().isEmpty()) {
                reference = decorscene::ColourFromText(S(ReferenceE->text()));
                if (!reference) {
                    throw EDecorStudio("the photographed colour must be #RRGGBB, not " +
                                       S(ReferenceE->text()));
                }
            }
            const decorscene::SurfaceSpec& spec =
                document_->Scene().surfaces[CurrentSurface()].spec;
            if (reference != spec.reference || ShadingE->value() != spec.shading) {
                document_->SetLight(CurrentSurface(), reference, ShadingE->value());
            }
        });
    };
    connect(ReferenceE, &QLineEdit::editingFinished, this, light);
    connect(ShadingE, &QDoubleSpinBox::valueChanged, this, light);
    connect(OverlapCB, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) {
            RunEdit([this, on] { document_->SetMayOverlap(CurrentSurface(), on); });
        }
    });

    auto* tools = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton;
        button->setText(kToolNames[i]);
        button->setToolTip(kToolTips[i]);
        button->setCheckable(true);
        // Auto-exclusive buttons of one parent act as a group in which one stays pressed, so
        // SetDocument can read the chosen tool back from ToolBs. The buttons are kept there in
        // table order for the same reason.
        button->setAutoExclusive(true);
        tools->addWidget(button);
        ToolBs.push_back(button);
        connect(button, &QToolButton::clicked, this, [this, i] {
            // With no document there are no tools to tell, but the button stays pressed and
            // SetDocument applies it later. The brush radius and the snapping below work the same
            // way.
            if (tools_) {
                tools_->SetTool(static_cast<StudioTools::Tool>(i));
                RefreshOverlay();
            }
        });
    }
    ToolBs[0]->setChecked(true);
    page.column->addWidget(new QLabel("Mark the surface"));
    page.column->addLayout(tools);
    auto* sizes = new QFormLayout;
    BrushE = new QSpinBox;
    BrushE->setRange(1, 500);
    BrushE->setValue(12);
    BrushE->setSuffix(" px");
    connect(BrushE, &QSpinBox::valueChanged, this, [this](int radius) {
        if (tools_) {
            tools_->SetBrushRadius(radius);
        }
    });
    sizes->addRow("Brush radius", BrushE);
    SnapCB = new QCheckBox("Snap polygons and corners to straight edges");
    SnapCB->setChecked(true);
    connect(SnapCB, &QCheckBox::toggled, this, [this](bool on) {
        if (tools_) {
            tools_->SetSnap(on);
        }
    });
    sizes->addRow(SnapCB);
    WidthE = Millimetres();
    HeightE = Millimetres();
    ScaleE = new QDoubleSpinBox;
    ScaleE->setRange(0, 1e6);
    ScaleE->setDecimals(4);
    ScaleE->setSuffix(" mm a pixel");
    ScaleE->setKeyboardTracking(false);
    RatioL = new QLabel;
    RatioL->setWordWrap(true);
    // Room for the longest verdict, so that the form does not squeeze it.
    RatioL->setMinimumHeight(RatioL->fontMetrics().lineSpacing() * 4);
    sizes->addRow("Rectangle width", WidthE);
    sizes->addRow("Rectangle height", HeightE);
    sizes->addRow(RatioL);
    sizes->addRow("Or, seen straight on", ScaleE);
    page.column->addLayout(sizes);
    connect(WidthE, &QDoubleSpinBox::editingFinished, this, [this] { SizeTyped(true); });
    connect(HeightE, &QDoubleSpinBox::editingFinished, this, [this] { SizeTyped(false); });
    connect(ScaleE, &QDoubleSpinBox::editingFinished, this, [this] {
        // A scale of 0 is ignored, and so is the value already in the document, because leaving
        // the box without typing also ends up here.
        if (!refreshing_ && ScaleE->value() > 0 && CurrentSurface() >= 0 &&
            ScaleE->value() != document_->Scene().surfaces[CurrentSurface()].spec.mmPerPixel) {
            RunEdit([this] { document_->SetScale(CurrentSurface(), ScaleE->value()); });
        }
    });
    return page.box;
}

// Makes the page for the finishes of the chosen surface. The field handlers at its end hand
// EditFinish a small change to one field; finding the finish, comparing and storing it are done
// there.
QWidget* TStudioForm::MakeFinishPage() {
    const ListPage page = MakeListPage("Finishes of the surface", 150);
    FinishesLB = page.list;
    AddButtonRow(
        *page.column,
        {{AddSwatchesB, "Swatches..."}, {AddFolderB, "Folder..."}, {AddColourB, "Paint..."}});
    AddButtonRow(*page.column,
                 {{DeleteFinishB, "Delete"}, {FinishUpB, "Up"}, {FinishDownB, "Down"}});
    connect(FinishesLB, &QListWidget::currentRowChanged, this, [this](int row) {
        const int s = CurrentSurface();
        // Choosing a finish changes what is previewed, not the document, so it goes past RunEdit
        // and redraws just the fields and the picture. The vector is sized first because the row
        // is stored by surface index.
        if (!refreshing_ && s >= 0) {
            shownFinish_.resize(document_->Scene().surfaces.size(), 0);
            shownFinish_[s] = row;
            RefreshFinish();
            RefreshPreview();
        }
    });
    connect(AddSwatchesB, &QPushButton::clicked, this, [this] { AddSwatches(); });
    connect(AddFolderB, &QPushButton::clicked, this, [this] { AddFolder(); });
    connect(AddColourB, &QPushButton::clicked, this, [this] { AddColour(); });
    connect(DeleteFinishB, &QPushButton::clicked, this, [this] {
        RunEdit([this] { document_->DeleteFinish(CurrentSurface(), CurrentFinish()); });
    });
    for (const auto& [button, step] : {std::pair(FinishUpB, -1), std::pair(FinishDownB, 1)}) {
        connect(button, &QPushButton::clicked, this, [this, step = step] {
            RunEdit([this, step] {
                const int f = CurrentFinish();
                document_->MoveFinish(CurrentSurface(), f, f + step);
                // The shown finish follows the moved one, so pressing Down repeatedly carries the
                // same finish along the list. RefreshFinish turns the buttons off at the ends,
                // which keeps f + step within the list.
                shownFinish_[CurrentSurface()] = f + step;
            });
        });
    }

    auto* form = new QFormLayout;
    FinishNameE = new QLineEdit;
    ThumbnailE = new QLineEdit;
    ThumbnailE->setPlaceholderText("chosen by the build");
    SwatchE = new QLineEdit;
    SwatchWidthE = Millimetres();
    SwatchHeightE = Millimetres();
    ColourE = new QLineEdit;
    ColourE->setPlaceholderText("#RRGGBB for paint");
    LayoutE = new QComboBox;
    // The index in this box is cast to Layout and back, so the order of kLayoutNames must be that
    // of the enumeration.
    for (const char* name : decorscene::kLayoutNames) {
        LayoutE->addItem(name);
    }
    RotationE = new QComboBox;
    // The handler multiplies the index by 45 and RefreshFinish divides by 45: index 2 is 90
    // degrees and 90 / 45 is 2 again. Another entry would have to keep to these steps.
    RotationE->addItems({"0", "45", "90"});
    GroutE = Millimetres(1e6);
    GroutColourE = new QLineEdit;
    SeedE = new QLineEdit;
    SeedE->setPlaceholderText("none");
    form->addRow("Name", FinishNameE);
    form->addRow("Thumbnail", ThumbnailE);
    form->addRow("Swatch", SwatchE);
    form->addRow("Swatch width", SwatchWidthE);
    form->addRow("Swatch height", SwatchHeightE);
    form->addRow("Paint colour", ColourE);
    form->addRow("Layout", LayoutE);
    form->addRow("Rotation", RotationE);
    form->addRow("Grout", GroutE);
    form->addRow("Grout colour", GroutColourE);
    form->addRow("Variation seed", SeedE);
    page.column->addLayout(form);

    connect(FinishNameE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.name = S(FinishNameE->text()); });
    });
    connect(ThumbnailE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.thumbnail = S(ThumbnailE->text()); });
    });
    connect(SwatchE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.swatch = S(SwatchE->text()); });
    });
    connect(SwatchWidthE, &QDoubleSpinBox::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.widthMm = SwatchWidthE->value(); });
    });
    connect(SwatchHeightE, &QDoubleSpinBox::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.heightMm = SwatchHeightE->value(); });
    });
    connect(ColourE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) {
            if (ColourE->text().isEmpty()) {
                // Clearing the colour turns a paint back into a swatch finish, which is possible
                // only if it names a swatch. Without one the finish would be neither, so the edit
                // is refused.
                if (f.swatch.empty()) {
                    throw EDecorStudio("a finish is a swatch or a paint colour: give the colour");
                }
                f.colour.reset();
                return;
            }
            // f is EditFinish's copy of the finish, so text that is no colour may empty the field
            // here: the throw that follows keeps the copy from being stored.
            f.colour = decorscene::ColourFromText(S(ColourE->text()));
            if (!f.colour) {
                throw EDecorStudio("a paint colour is #RRGGBB, not " + S(ColourE->text()));
            }
        });
    });
    connect(LayoutE, &QComboBox::currentIndexChanged, this, [this](int i) {
        EditFinish(
            [i](decorscene::FinishSpec& f) { f.layout = static_cast<decorscene::Layout>(i); });
    });
    connect(RotationE, &QComboBox::currentIndexChanged, this,
            [this](int i) { EditFinish([i](decorscene::FinishSpec& f) { f.rotation = i * 45; }); });
    connect(GroutE, &QDoubleSpinBox::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) { f.groutMm = GroutE->value(); });
    });
    connect(GroutColourE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) {
            const auto colour = decorscene::ColourFromText(S(GroutColourE->text()));
            if (!colour) {
                throw EDecorStudio("the grout colour is #RRGGBB, not " + S(GroutColourE->text()));
            }
            f.groutColour = *colour;
        });
    });
    connect(SeedE, &QLineEdit::editingFinished, this, [this] {
        EditFinish([this](decorscene::FinishSpec& f) {
            if (SeedE->text().isEmpty()) {
                f.seed.reset();
                return;
            }
            bool ok = false;
            const qulonglong seed = SeedE->text().toULongLong(&ok);
            // The text is read as 64 bits so that a number too large for the 32-bit seed is seen
            // and refused, not cut short: 4294967295 passes, 4294967296 does not. Text that is no
            // number clears ok.
            if (!ok || seed > 0xFFFFFFFFull) {
                throw EDecorStudio("the seed is a whole number from 0 to 4294967295, not " +
                                   S(SeedE->text()));
            }
            f.seed = static_cast<std::uint32_t>(seed);
        });
    });
    return page.box;
}

// Gives an index that is valid for the document as it is now, or -1. The tools' own number is
// checked against the count because an undo can take away the surface they still point at.
int TStudioForm::CurrentSurface() const {
    if (!document_ || !tools_) {
        return -1;
    }
    const int n = static_cast<int>(document_->Scene().surfaces.size());
    return tools_->Surface() >= 0 && tools_->Surface() < n ? tools_->Surface() : -1;
}

// Gives the shown finish of the current surface, or -1 when there is no surface, no entry for it
// yet, or a remembered row beyond its finishes, as after deleting the last one.
int TStudioForm::CurrentFinish() const {
    const int s = CurrentSurface();
    if (s < 0 || static_cast<std::size_t>(s) >= shownFinish_.size()) {
        return -1;
    }
    const int n = static_cast<int>(document_->Scene().surfaces[s].spec.finishes.size());
    return shownFinish_[s] >= 0 && shownFinish_[s] < n ? shownFinish_[s] : -1;
}

// The way by which the controls change the document. With no document it does nothing. The edit
// runs to its end before this returns, so callers may capture their local variables by reference.
void TStudioForm::RunEdit(const std::function<void()>& edit) {
    if (!document_) {
        return;
    }
    RunGuarded(edit);
    // A refused edit changed nothing, but the controls show what the user typed: show the
    // document again.
    Refresh();
}

void TStudioForm::EditFinish(const std::function<void(decorscene::FinishSpec&)>& change) {
    if (refreshing_ || CurrentFinish() < 0) {
        return;
    }
    RunEdit([this, &change] {
        const int s = CurrentSurface();
        const int f = CurrentFinish();
        // The change works on a copy, so a handler that throws halfway leaves the document as it
        // was. The second copy is kept to see whether anything changed, since editingFinished also
        // fires when a box just loses the focus. A field added to FinishSpec must be added to the
        // comparison too, or edits of it alone would be dropped.
        decorscene::FinishSpec spec = document_->Scene().surfaces[s].spec.finishes[f];
        const decorscene::FinishSpec before = spec;
        change(spec);
        // What the finish may be is the manifest reader's to say: the document asks it.
        const bool same = spec.name == before.name && spec.thumbnail == before.thumbnail &&
                          spec.swatch == before.swatch && spec.widthMm == before.widthMm &&
                          spec.heightMm == before.heightMm && spec.colour == before.colour &&
                          spec.layout == before.layout && spec.rotation == before.rotation &&
                          spec.groutMm == before.groutMm &&
                          spec.groutColour == before.groutColour && spec.seed == before.seed;
        if (!same) {
            document_->SetFinish(s, f, spec);
        }
    });
}

// Stores the rectangle's size after one of its lengths was typed, working out the other where the
// marked corners tell the ratio. With no corners, or a shape whose ratio is not known, both boxes
// are stored as they stand.
void TStudioForm::SizeTyped(bool widthTyped) {
    const int s = CurrentSurface();
    if (refreshing_ || s < 0) {
        return;
    }
    RunEdit([this, s, widthTyped] {
        const decorscene::SurfaceSpec& spec = document_->Scene().surfaces[s].spec;
        double w = WidthE->value();
        double h = HeightE->value();
        if (spec.corners) {
            const RectangleShape shape =
                ShapeOf(*spec.corners, document_->Photo().Width(), document_->Photo().Height());
            if (shape.kind != RectangleShape::Kind::AskBoth && shape.ratio > 0) {
                // One length gives the other; a length typed in the other box corrects it.
                if (widthTyped) {
                    // The ratio is width over height: at 1.5 a typed width of 3000 mm gives a
                    // height of 2000 mm. The width leads, so typing it again replaces a corrected
                    // height.
                    h = w / shape.ratio;
                } else if (w == 0) {
                    w = h * shape.ratio;
                }
            }
        }
        if (w != spec.widthMm || h != spec.heightMm) {
            document_->SetRectangleSize(s, w, h);
        }
    });
}

void TStudioForm::AddSwatches() {
    if (!document_ || CurrentSurface() < 0) {
        return;
    }
    const QStringList files =
        AskOpenFiles("Swatch pictures", "Pictures (*.jpg *.jpeg *.png *.bmp)");
    if (files.isEmpty()) {
        return;
    }
    // One size is asked for and given to each of the chosen pictures, so swatches of different
    // sizes are best added in separate goes. The question comes before RunEdit, so cancelling
    // leaves the document and the window untouched.
    const auto size =
        AskSwatchSize(files.size() == 1 ? QFileInfo(files[0]).fileName()
                                        : QString::number(files.size()) + " swatches");
    if (!size) {
        return;
    }
    RunEdit([&] {
        std::vector<std::string> paths;
        for (const QString& f : files) {
            paths.push_back(S(f));
        }
        document_->AddFinishes(CurrentSurface(), SwatchFinishes(paths, size->first, size->second));
    });
}

void TStudioForm::AddFolder() {
    if (!document_ || CurrentSurface() < 0) {
        return;
    }
    const QString folder = AskFolder("A folder of swatches");
    if (folder.isEmpty()) {
        return;
    }
    std::pair<double, double> size{0, 0};
    // A size is asked for only when no swatch list is found in the folder. With a list the
    // question is skipped and 0 by 0 is passed on.
    if (SwatchListIn(S(folder)).empty()) {
        const auto asked = AskSwatchSize("the swatches of " + QFileInfo(folder).fileName());
        if (!asked) {
            return;
        }
        size = *asked;
    }
    RunEdit([&] {
        document_->AddFinishes(CurrentSurface(),
                               SwatchFolderFinishes(S(folder), size.first, size.second));
    });
}

void TStudioForm::AddColour() {
    if (!document_ || CurrentSurface() < 0) {
        return;
    }
    const std::optional<TColor> colour = AskColour();
    if (!colour) {
        return;
    }
    RunEdit([&] {
        // A paint is a finish with a colour and no swatch, the combination on which RefreshFinish
        // turns off the swatch's fields. Its name is made from the colour and can be changed like
        // any other.
        decorscene::FinishSpec paint;
        paint.colour = *colour;
        paint.name = "Paint " + decorscene::ColourText(*colour);
        document_->AddFinishes(CurrentSurface(), {paint});
    });
}

void TStudioForm::OpenAsked() {
    const QStringList files = AskOpenFiles(
        "Open a photograph or a scene", "Photographs and scenes (*.jpg *.jpeg *.png *.bmp *.toml)");
    if (!files.isEmpty()) {
        RunGuarded([&] { OpenFile(S(files.front())); });
    }
}

// Opens a .toml as a scene and anything else as a photograph. The new document is kept in a local
// until the end, so a file that fails to open throws before the one on screen has been touched.
void TStudioForm::OpenFile(const std::string& path) {
    const bool manifest = fs::path(path).extension() == ".toml";
    std::unique_ptr<StudioDocument> document =
        manifest ? StudioDocument::Open(path) : StudioDocument::FromPhotograph(path);
    // The autosave is found by the scene's path, which a photograph has only once a document is
    // made from it; hence the document is opened before the question. A yes replaces it with the
    // recovered one; a no deletes the autosave, so it is not offered again.
    const std::string scene = document->ManifestPath();
    if (StudioDocument::HasAutosave(scene)) {
        if (AskYesNo(Q("Unsaved work on " + fs::path(scene).filename().string() +
                       " was kept when decorstudio last stopped. Bring it back?"))) {
            document = StudioDocument::Recover(scene);
        } else {
            StudioDocument::DiscardAutosave(scene);
        }
    }
    SetDocument(std::move(document));
}

void TStudioForm::SetDocument(std::unique_ptr<StudioDocument> document) {
    // The canvas points at the tools and the tools at the document, so they are let go in that
    // order and built up again in the reverse one. Replacing the document first would leave the
    // tools referring to one that is gone.
    canvas_->SetTools(nullptr);
    tools_.reset();
    document_ = std::move(document);
    document_->OnChange = [this] { autosaveDue_ = true; };
    tools_ = std::make_unique<StudioTools>(*document_);
    // New tools know nothing of the panel, so they are given the brush radius, the snapping and
    // the pressed tool from the widgets, which keep their state from one document to the next.
    tools_->SetBrushRadius(BrushE->value());
    tools_->SetSnap(SnapCB->isChecked());
    for (std::size_t i = 0; i < ToolBs.size(); ++i) {
        if (ToolBs[i]->isChecked()) {
            tools_->SetTool(static_cast<StudioTools::Tool>(i));
        }
    }
    tools_->SetSurface(document_->Scene().surfaces.empty() ? -1 : 0);
    canvas_->SetTools(tools_.get());
    preview_ = std::make_unique<FinishPreview>(document_->Photo(), kScreenPreviewSide);
    shownFinish_.assign(document_->Scene().surfaces.size(), 0);
    // A key that stands for no tint. The new document may have the same version number and surface
    // index as the old one, and RefreshOverlay would then keep the old document's tint.
    othersTintOf_ = {static_cast<std::size_t>(-1), -1};
    Refresh();
}

// Shows the document from the top down: the scene, then the surface, its finish, the picture and
// the overlay. It works without a document too, turning off what needs one.
void TStudioForm::Refresh() {
    refreshing_ = true;
    const bool open = document_ != nullptr;
    EnableAll({AddSurfaceB, QualityE, LosslessCB}, open);
    SaveA->setEnabled(open);
    BuildA->setEnabled(open);
    UndoA->setEnabled(open && document_->CanUndo());
    RedoA->setEnabled(open && document_->CanRedo());
    SurfacesLB->clear();
    if (open) {
        const StudioScene& scene = document_->Scene();
        // Keeps the choices already made and gives surfaces that have none their first finish,
        // index 0. Undo, redo, adding and deleting can all change the count.
        shownFinish_.resize(scene.surfaces.size(), 0);
        for (const StudioSurface& s : scene.surfaces) {
            SurfacesLB->addItem(Q(s.spec.name));
        }
        // An undo or redo may leave fewer surfaces than the tools' index expects. The last one is
        // taken then, or -1 when none is left.
        if (tools_->Surface() >= static_cast<int>(scene.surfaces.size())) {
            tools_->SetSurface(static_cast<int>(scene.surfaces.size()) - 1);
        }
        SurfacesLB->setCurrentRow(CurrentSurface());
        QualityE->setValue(scene.quality);
        LosslessCB->setChecked(scene.lossless);
        setWindowTitle(Q("decorstudio - " +
                         fs::path(document_->ManifestPath()).filename().string() +
                         (document_->Modified() ? " *" : "")));
    }
    // Cleared before RefreshSurface, which sets and clears the flag for itself. The flag is not a
    // counter, so calling a refresh in the middle of another's filling would clear it too early
    // and let the remaining changes through as edits.
    refreshing_ = false;
    RefreshSurface();
    RefreshPreview();
}

void TStudioForm::RefreshSurface() {
    refreshing_ = true;
    const int s = CurrentSurface();
    const bool on = s >= 0;
    EnableAll({DeleteSurfaceB, SurfaceUpB, SurfaceDownB, SurfaceNameE, TabE, OverlapCB, ReferenceE,
               ShadingE, WidthE, HeightE, ScaleE, AddSwatchesB, AddFolderB, AddColourB},
              on);
    FinishesLB->clear();
    RatioL->clear();
    if (on) {
        const StudioSurface& surface = document_->Scene().surfaces[s];
        const decorscene::SurfaceSpec& spec = surface.spec;
        // Narrows what EnableAll has just switched on: the first surface cannot go up and the last
        // cannot go down. The handlers of these buttons rely on it and do not test the ends
        // themselves.
        SurfaceUpB->setEnabled(s > 0);
        SurfaceDownB->setEnabled(s + 1 < static_cast<int>(document_->Scene().surfaces.size()));
        SurfaceNameE->setText(Q(spec.name));
        TabE->setText(spec.tab == spec.name ? QString() : Q(spec.tab));
        OverlapCB->setChecked(surface.mayOverlap);
        ReferenceE->setText(spec.reference ? Q(decorscene::ColourText(*spec.reference))
                                           : QString());
        ShadingE->setValue(spec.shading);
        WidthE->setValue(spec.widthMm);
        HeightE->setValue(spec.heightMm);
        ScaleE->setValue(spec.mmPerPixel);
        if (spec.corners) {
            // The shape is worked out afresh from the corners and the size of the photograph, as
            // SizeTyped does, so the advice shown here and the length filled in there agree.
            const RectangleShape shape =
                ShapeOf(*spec.corners, document_->Photo().Width(), document_->Photo().Height());
            switch (shape.kind) {
                case RectangleShape::Kind::Ratio:
                    RatioL->setText(QString("Width : height = %1 (%2 to %3), focal length %4 px. "
                                            "Give one length; the other follows.")
                                        .arg(shape.ratio, 0, 'f', 3)
                                        .arg(shape.low, 0, 'f', 3)
                                        .arg(shape.high, 0, 'f', 3)
                                        .arg(shape.focalPx, 0, 'f', 0));
                    break;
                case RectangleShape::Kind::StraightOn:
                    RatioL->setText(QString("Seen straight on: width : height = %1. Give one "
                                            "length; the other follows.")
                                        .arg(shape.ratio, 0, 'f', 3));
                    break;
                case RectangleShape::Kind::AskBoth:
                    RatioL->setText(Q("Give both lengths: " + shape.reason));
                    break;
            }
            // A step of 0 or less means that there is no grid to speak of, so the sentence on its
            // spacing is left out.
            if (const double step = GridStep(spec.widthMm, spec.heightMm); step > 0) {
                RatioL->setText(RatioL->text() +
                                QString(" The grid's lines are %1 mm apart.").arg(step));
            }
        } else {
            RatioL->setText("Click the corners of a rectangle on the surface (Corners).");
        }
        for (const decorscene::FinishSpec& f : spec.finishes) {
            // A finish without a name is listed by the file name of its swatch: swatches/oak.jpg
            // appears as oak.jpg.
            FinishesLB->addItem(
                Q(f.name.empty() ? fs::path(f.swatch).filename().string() : f.name));
        }
        FinishesLB->setCurrentRow(CurrentFinish());
    }
    refreshing_ = false;
    RefreshFinish();
}

// Fills the finish's fields, or only turns them off when no finish is shown; the text last shown
// then stays in the disabled boxes. It does not touch the finish list, so it can be called when a
// row is chosen there.
void TStudioForm::RefreshFinish() {
    refreshing_ = true;
    const int f = CurrentFinish();
    const bool on = f >= 0;
    EnableAll(
        {DeleteFinishB, FinishUpB, FinishDownB, FinishNameE, ThumbnailE, SwatchE, SwatchWidthE,
         SwatchHeightE, ColourE, LayoutE, RotationE, GroutE, GroutColourE, SeedE},
        on);
    if (on) {
        const auto& finishes = document_->Scene().surfaces[CurrentSurface()].spec.finishes;
        const decorscene::FinishSpec& spec = finishes[f];
        FinishUpB->setEnabled(f > 0);
        FinishDownB->setEnabled(f + 1 < static_cast<int>(finishes.size()));
        FinishNameE->setText(Q(spec.name));
        ThumbnailE->setText(Q(spec.thumbnail));
        SwatchE->setText(Q(spec.swatch));
        SwatchWidthE->setValue(spec.widthMm);
        SwatchHeightE->setValue(spec.heightMm);
        ColourE->setText(spec.colour ? Q(decorscene::ColourText(*spec.colour)) : QString());
        LayoutE->setCurrentIndex(static_cast<int>(spec.layout));
        RotationE->setCurrentIndex(spec.rotation / 45);
        GroutE->setValue(spec.groutMm);
        GroutColourE->setText(Q(decorscene::ColourText(spec.groutColour)));
        SeedE->setText(spec.seed ? QString::number(*spec.seed) : QString());
        // Paint takes none of the swatch's keys.
        for (QWidget* w :
             std::initializer_list<QWidget*>{SwatchE, SwatchWidthE, SwatchHeightE, LayoutE,
                                             RotationE, GroutE, GroutColourE, SeedE}) {
            // The colour box stays on for a paint, since clearing it is the way back to a swatch.
            w->setEnabled(!spec.colour);
        }
    }
    refreshing_ = false;
}

// Lays the shown finish of each marked surface over the photograph at preview size and hands the
// picture to the canvas. It ends with the overlay, so callers need not refresh that themselves.
void TStudioForm::RefreshPreview() {
    if (!document_) {
        previewPicture_.SetSize(0, 0);
        canvas_->SetPicture(QImage(), 1, 0, 0);
        RefreshOverlay();
        return;
    }
    // Starts from the bare photograph every time, because finishes are laid into the same picture
    // and the old ones could not be taken off it. Surfaces are laid in list order, so where two
    // overlap the later one is laid over the result of the earlier.
    previewPicture_.Assign(&preview_->Photo());
    const StudioScene& scene = document_->Scene();
    std::string trouble;
    for (std::size_t i = 0; i < scene.surfaces.size(); ++i) {
        const StudioSurface& s = scene.surfaces[i];
        const int f = i < shownFinish_.size() ? shownFinish_[i] : 0;
        if (s.mask && f >= 0 && f < static_cast<int>(s.spec.finishes.size())) {
            try {
                preview_->Lay(s.spec, s.mask, s.spec.finishes[f], previewPicture_);
            } catch (const Exception& e) {
                trouble = e.Message();
            }
        }
    }
    statusBar()->showMessage(trouble.empty() ? QString() : Q("Preview: " + trouble));
    // The canvas gets the reduced picture together with its scale and the full size of the
    // photograph, so that it can relate the preview to the photograph's own pixels.
    canvas_->SetPicture(ImageOf(previewPicture_), preview_->Scale(), document_->Photo().Width(),
                        document_->Photo().Height());
    RefreshOverlay();
}

// Redraws what lies over the picture: the tint of the mask being marked, the tint of the other
// surfaces' masks and the grid. It runs during gestures as well, so it avoids the work that a drag
// cannot change.
void TStudioForm::RefreshOverlay() {
    if (!document_ || !tools_) {
        canvas_->SetMaskTint(QImage());
        canvas_->SetOthersTint(QImage());
        canvas_->SetGrid({});
        return;
    }
    const SurfaceMask* mask = tools_->ShownMask();
    // With the Corners tool the tints are taken away, leaving the photograph and its grid clear to
    // view.
    const bool marking = tools_->Current() != StudioTools::Tool::Corners;
    canvas_->SetMaskTint(marking && mask != nullptr ? Tint({mask}, qRgba(30, 90, 230, 110))
                                                    : QImage());
    // The others' masks change only with the document: made again only then.
    const std::pair<std::size_t, int> of{document_->Version(), CurrentSurface()};
    if (!marking) {
        canvas_->SetOthersTint(QImage());
        // The tint has just been removed, so its key is reset with it. Otherwise going back to a
        // marking tool would find the key unchanged and leave the others untinted.
        othersTintOf_ = {static_cast<std::size_t>(-1), -1};
    } else if (of != othersTintOf_) {
        std::vector<const SurfaceMask*> others;
        const auto& surfaces = document_->Scene().surfaces;
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            if (static_cast<int>(i) != CurrentSurface() && surfaces[i].mask) {
                others.push_back(surfaces[i].mask.get());
            }
        }
        // The key also holds the selected surface, because choosing another changes which masks
        // count as the others even when the document stays the same.
        canvas_->SetOthersTint(others.empty() ? QImage() : Tint(others, qRgba(240, 140, 20, 70)));
        othersTintOf_ = of;
    }
    std::vector<std::array<decorscene::PointD, 2>> grid;
    if (const auto corners = tools_->ShownCorners()) {
        const int s = CurrentSurface();
        const decorscene::SurfaceSpec& spec = document_->Scene().surfaces[s].spec;
        try {
            grid = GridOf(*corners, spec.widthMm, spec.heightMm);
        } catch (const Exception&) {
            // Corners being dragged through a crossing have no grid until they are apart.
        }
    }
    canvas_->SetGrid(grid);
}

// Makes a picture of the preview's size, coloured where any of the masks is set and transparent
// elsewhere. It reads the size from the first mask, so the list must not be empty and all masks
// must share one size.
QImage TStudioForm::Tint(const std::vector<const SurfaceMask*>& masks, QRgb colour) const {
    const TBitmap& photo = preview_->Photo();
    QImage tint(photo.Width(), photo.Height(), QImage::Format_ARGB32_Premultiplied);
    const double step = 1 / preview_->Scale();
    // The image format stores colours already multiplied by their alpha, so the colour is
    // converted once, before the loops. The 0 used for unmarked pixels is fully transparent in
    // this format.
    const QRgb premultiplied = qPremultiply(colour);
    const int width = masks.front()->Width();
    const int height = masks.front()->Height();
    for (int y = 0; y < tint.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tint.scanLine(y));
        // Takes the mask pixel under the centre of the preview pixel. At a scale of 0.5 the step
        // is 2, so row 10 reads mask row 21. The minimum keeps rounding at the lower edge from
        // reading past the mask; the columns are treated alike.
        const int my = std::min(height - 1, static_cast<int>((y + 0.5) * step));
        for (int x = 0; x < tint.width(); ++x) {
            const int mx = std::min(width - 1, static_cast<int>((x + 0.5) * step));
            bool on = false;
            for (const SurfaceMask* mask : masks) {
                on = on || mask->At(mx, my);
            }
            row[x] = on ? premultiplied : 0;
        }
    }
    return tint;
}

// Asks for a place only when the scene has no file of its own. Cancelling that question returns
// without saving and leaves the document modified, which is how BuildLibrary and closeEvent tell
// that it was not saved.
void TStudioForm::Save() {
    if (!document_) {
        return;
    }
    const std::string before = document_->ManifestPath();
    if (!document_->HasOwnFile()) {
        const QString chosen = AskSaveFile("Save the scene", Q(before), "Scenes (*.toml)");
        if (chosen.isEmpty()) {
            return;
        }
        if (S(chosen) != before) {
            // Autosaves are found by the scene's path, so the one under the old path is dropped
            // before the path changes; left there, it would be offered again when the photograph
            // is next opened. The new path is made absolute and tidied: /a/b/../room.toml becomes
            // /a/room.toml.
            StudioDocument::DiscardAutosave(before);
            document_->SetManifestPath(fs::absolute(S(chosen)).lexically_normal().string());
        }
    }
    // If saving throws, the steps below are skipped and autosaveDue_ keeps its value, so work
    // still waiting for an autosave gets one.
    document_->Save();
    statusBar()->showMessage(Q("Saved " + document_->ManifestPath()));
    autosaveDue_ = false;
    Refresh();
}

void TStudioForm::BuildLibrary() {
    if (!document_) {
        return;
    }
    // The scene is saved before a library is built from it. If it is still modified afterwards the
    // user cancelled the save, and the build is given up as well.
    if (document_->Modified()) {
        Save();
        if (document_->Modified()) {
            return;
        }
    }
    // Suggests the scene's own path with the extension changed: rooms/hall.toml gives
    // rooms/hall.zrl.
    const std::string suggested =
        fs::path(document_->ManifestPath()).replace_extension(".zrl").string();
    const QString output = AskSaveFile("Build the library", Q(suggested), "Libraries (*.zrl)");
    if (output.isEmpty()) {
        return;
    }
    // The empty label leaves out the cancel button. The range of 0 to 1 is only a start: the first
    // progress call sets the true total. A minimum duration of 0 shows the dialog at once, not
    // after Qt's usual delay.
    QProgressDialog progress("Building the library...", QString(), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    const decorscene::BuildResult result =
        document_->BuildLibrary(S(output), [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // The build runs on this thread, so events are handled here to let the progress bar be
            // drawn. The dialog is window-modal, which keeps the user from working in this window
            // meanwhile.
            QCoreApplication::processEvents();
        });
    progress.setValue(progress.maximum());
    statusBar()->showMessage(QString("Built %1: %2 textures, %3 bytes")
                                 .arg(output)
                                 .arg(result.textures)
                                 .arg(result.bytes));
    if (AskYesNo("The library is built. Open it in decorview?")) {
        OpenInDecorview(output);
    }
}

void TStudioForm::AutosaveNow() {
    if (!document_ || !document_->Modified()) {
        return;
    }
    try {
        document_->Autosave();
        // Cleared only after the autosave has succeeded. A failure is told in the status bar, not
        // in a dialog that would interrupt the user, and the next tick tries again.
        autosaveDue_ = false;
    } catch (const Exception& e) {
        statusBar()->showMessage(Q("Autosave: " + e.Message()));
    }
}

// Closing with unsaved work asks first. Yes closes only if the save went through; No closes
// without saving.
void TStudioForm::closeEvent(QCloseEvent* event) {
    if (document_ && document_->Modified()) {
        if (AskYesNo("Save the scene before closing?")) {
            // Starts as false and is set only after Save has returned, so both a failed save and a
            // cancelled file dialog keep the window open with the work still in it.
            bool saved = false;
            RunGuarded([&] {
                Save();
                saved = !document_->Modified();
            });
            if (!saved) {
                event->ignore();
                return;
            }
        } else {
            // The user has chosen to drop the changes, so the autosave goes too; otherwise the
            // next opening of this scene would offer to bring them back.
            StudioDocument::DiscardAutosave(document_->ManifestPath());
        }
    }
    event->accept();
}
