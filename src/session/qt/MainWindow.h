#pragma once
// The main window: job list, command buttons, status line and the report.
// It shows what the ProgramSession holds and forwards every click to it.
#include "store/JobDatabase.h"
#include "session/ProgramSession.h"
#include "dialogs/UserDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "report/CalcSheet.h"
#include "report/qt/SheetPrinter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kestro {

class DrawingWindow;
class TabularInputWindow;
class ReportView;
class InputFormWindows;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    /// The window over a store that its owner places: startUp() opens it at
    /// storePath. dialogs: the program's Qt dialogs when empty; tests give a script.
    MainWindow(JobDatabase& store, std::string storePath, std::unique_ptr<UserDialogs> dialogs = nullptr);
    ~MainWindow() override;

    void startUp();
    ProgramSession& session() { return *session_; }
    /// How startUp() opens the store: read-only where it cannot be written.
    OpenMode storeOpenMode = OpenMode::CreateOrUpdate;

    QComboBox* jobList() const { return jobList_; }
    QComboBox* analysisChoice() const { return analysis_; }
    ReportView* reportView() const { return report_; }
    /// The windows of the input forms (GENERALDATA, JOINTS, MEMBERS …).
    InputFormWindows* inputForms() const { return inputForms_; }
    QLabel* statusLine() const { return status_; }
    /// The command button with this caption (as laid out, with its '&').
    QPushButton* button(const QString& caption) const;

    /// Shows what the session now holds: list, status and the report's new text.
    void refresh();
    /// The drawing window, made when first asked for; it shows the session's drawing.
    DrawingWindow* drawingWindow();
    /// The window "INPUTS" last opened by VIEW INPUT; null before the first.
    TabularInputWindow* tabularView() const { return tabularView_.get(); }

    /// PRINT: the report text as one print job; false when nothing was printed.
    bool printReport();
    /// Where the pages go: the print dialog and its printer; tests write PDF files.
    /// Gives the file or printer the pages went to, none when the print dialog was
    /// closed, an empty name when the printing was cancelled or failed.
    std::function<std::optional<QString>(const QString& text, const PrintHeading& heading)> printPages;

    /// Calculation Sheet: the sheet of the chosen job as calculated, printed; false when
    /// there is none to print or the printing was given up.
    bool printSheet();
    /// Asks the project, engineer and checker of the sheet, offering those of the last
    /// sheet; false to give the sheet up. Tests answer it themselves.
    std::function<bool(SheetHeading& heading)> askSheetPeople;
    /// Prints the sheet's pages with its figures; where they went, none when the
    /// dialog was closed, an empty name when the printing failed. Tests write a PDF.
    std::function<std::optional<QString>(const CalcSheet& sheet, const SheetFigures& figures)> printSheetPages;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Coming back to the window reads the job list again: another program (or
    /// kestro-cli import) may have added or removed jobs meanwhile.
    void changeEvent(QEvent* event) override;

signals:
    /// The engineer chose to end the program.
    void programEnded();

private:
    QPushButton* addButton(const QString& caption, const QString& tip);
    /// Runs a command, then shows its outcome; ending the program closes the window.
    template <class Command>
    void run(Command command);
    void syncJobList();
    void syncReport();
    /// VIEW INPUT's window: an open one comes to the front, a closed one starts afresh.
    void showTabularView();

    std::string storePath_;
    std::unique_ptr<UserDialogs> dialogs_;
    std::unique_ptr<ProgramSession> session_;
    std::unique_ptr<DrawingWindow> drawingWindow_;
    std::unique_ptr<TabularInputWindow> tabularView_;

    QGroupBox* frame_ = nullptr;
    QComboBox* jobList_ = nullptr;
    QComboBox* analysis_ = nullptr; ///< the selected job's analysis
    QLabel* status_ = nullptr;
    ReportView* report_ = nullptr;
    InputFormWindows* inputForms_ = nullptr;
    QPushButton* calculate_ = nullptr;
    bool syncingList_ = false;
    bool running_ = false; ///< a command runs: the list is not read again under it
};

} // namespace kestro
