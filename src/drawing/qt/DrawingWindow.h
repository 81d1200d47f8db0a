#pragma once
// The drawing window: below its row of buttons it shows the DrawingSurface
// (lines and labels in twips, 15 twips to a pixel), labels joints, members and
// supports, prints and saves the picture. Closing it empties the surface.
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingSheet.h"
#include "drawing/DrawingSurface.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kestro {

class FrameJob;
class UserDialogs;

class DrawingWindow : public QWidget {
    Q_OBJECT
public:
    DrawingWindow(FrameJob& job, DrawingSurface& surface, DrawingState& state, UserDialogs& dialogs,
                  QWidget* parent = nullptr);

    /// Shows what the surface now holds; opens the window when a drawing asked for it.
    void sync();

    QPushButton* button(const QString& caption) const;
    QLabel* label(const std::string& name) const;
    QMenu* popupMenu() const { return menu_; }
    /// The picture below the row of buttons and the title; the labels lie on it.
    QWidget* picture() const { return picture_; }

    /// Where a point of the drawing (twips) shows on the picture, in its pixels.
    QPointF toView(double left, double top) const;
    /// Device pixels per twip: 1/15 at the drawing's own scale.
    double zoom() const { return zoom_; }
    /// The drawing fitted to the picture, whole, with a margin ("Fit", key F).
    void fit();
    /// Zooms by factor about a point of the picture (wheel, Ctrl + and Ctrl -).
    void zoomAbout(QPointF at, double factor);
    /// Moves the drawing by pixels (dragging).
    void pan(QPointF by);

    /// Prints the drawing on a sheet, fitted in a frame above its title block:
    /// on the printer, or into a PDF file when no printer is installed.
    /// askPrinter: the print dialog first, which chooses paper and orientation.
    void printPicture(bool askPrinter);
    /// "Save picture as…": PNG, SVG, PDF or DXF by the name's ending; PNG and
    /// SVG of the whole drawing or of the view as shown, at its zoom.
    void savePictureAs();
    /// The sheet's title block for what the window shows now.
    DrawingSheetTitle sheetTitle() const;

    /// Asks for a file name (filter as for a file dialog; the filter chosen
    /// into chosenFilter where one is given); empty when cancelled. Tests
    /// answer it themselves.
    std::function<QString(const QString& title, const QString& filter, QString* chosenFilter)> askFileName;
    /// Prints the sheet; where it went, none when the dialog was closed, an empty
    /// name when the printing failed. Tests write a PDF.
    std::function<std::optional<QString>(const DrawingSheetTitle& title, bool askPrinter)> printSheetPages;
    /// The job database: no picture is ever written onto it.
    std::string storePath;
    /// Draws the drawing shown again, after the combination was chosen.
    std::function<void()> redraw;
    /// The combination chooser: "Envelope" and the job's sets of loads; hidden
    /// while the job has one set.
    QComboBox* combinationChooser() const { return combination_; }

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void placeButtons();
    void placeAtStart();
    void resetLabels();
    /// The labels the drawing placed, moved with the view.
    void placeLabels();
    void placeTitle();
    QString savePictureOutsideStore(const QString& path, bool viewOnly = false);
    std::optional<QString> printSheetOnPrinter(const DrawingSheetTitle& title, bool askPrinter);
    /// The chooser's names as the job's sets stand, its choice as the state's.
    void showLoadSets();
    void chooseLoadSet(int index);
    void afterLabelButton(void (*press)(const FrameJob&, DrawingSurface&, DrawingState&));

    FrameJob& job_;
    DrawingSurface& surface_;
    DrawingState& state_;
    UserDialogs& dialogs_;
    std::map<std::string, QLabel*> labels_;
    QMenu* menu_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* numbers_ = nullptr;
    QComboBox* combination_ = nullptr;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    bool widened_ = false;
    bool showValues_ = true; ///< the Values button: the drawing's values shown
    bool showNumbers_ = true; ///< the Numbers button: joint and member numbers among them
    QWidget* picture_ = nullptr; ///< the picture and its labels, below the buttons
    int pictureTop_ = 0;
    int buttonsBottom_ = 0; ///< the title strip starts here
    int buttonsRight_ = 0;
    double zoom_ = 1.0 / 15;
    QPointF offset_;
};

} // namespace kestro
