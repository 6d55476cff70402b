#pragma once
// The form class the "Screen" device makes through vcl::Previewer() and
// shows: Init hands it the report, Viewer gives the pages' viewer, and one
// request per control of the preview gives that control (nothing where a
// previewer has none).
#include "TForm.h"

class QStatusBar;

namespace vcl {

class TppReport;
class TppViewer;

enum TppPreviewControl {
    pcMainToolbar,
    pcAccessoryToolbar,
    pcTextSearchToolbar,
    pcTextSearchButton,
    pcAutoSearchButton,
    pcTextSearchEdit,
    pcFirstPageButton,
    pcPriorPageButton,
    pcNextPageButton,
    pcLastPageButton,
    pcPrintButton,
    pcCancelButton,
    pcEmailButton,
    pcMultipleEmailButton,
    pcExportButton,
    pcCloudButton,
    pcWholePageButton,
    pcPageWidthButton,
    pcPercent100Button,
    pcSinglePageButton,
    pcTwoPageButton,
    pcContinuousButton,
    pcContinuousTwoPageButton,
    pcPageNoEdit,
    pcZoomPercentageEdit,
    pcOutlineNotebook,
    pcOutlineViewer,
    pcSplitter,
    pcPopupMenu,
};

class TppCustomPreviewer : public TForm {
    Q_OBJECT
public:
    explicit TppCustomPreviewer(QWidget* owner = nullptr);

    virtual void Init(TppReport& report) { report_ = &report; }
    TppReport* Report() const { return report_; }
    virtual TppViewer* Viewer() { return nullptr; }
    virtual QStatusBar* StatusBar() { return nullptr; }
    // The texts follow the current language.
    virtual void LanguageChanged() {}

    // The control of the preview, nothing when there is none.
    virtual QWidget* PreviewControl(TppPreviewControl control) { return nullptr; }
    QWidget* MainToolbar() { return PreviewControl(pcMainToolbar); }
    QWidget* AccessoryToolbar() { return PreviewControl(pcAccessoryToolbar); }
    QWidget* TextSearchToolbar() { return PreviewControl(pcTextSearchToolbar); }
    QWidget* TextSearchButton() { return PreviewControl(pcTextSearchButton); }
    QWidget* AutoSearchButton() { return PreviewControl(pcAutoSearchButton); }
    QWidget* FirstPageButton() { return PreviewControl(pcFirstPageButton); }
    QWidget* PriorPageButton() { return PreviewControl(pcPriorPageButton); }
    QWidget* NextPageButton() { return PreviewControl(pcNextPageButton); }
    QWidget* LastPageButton() { return PreviewControl(pcLastPageButton); }
    QWidget* PrintButton() { return PreviewControl(pcPrintButton); }
    QWidget* CancelButton() { return PreviewControl(pcCancelButton); }
    QWidget* EmailButton() { return PreviewControl(pcEmailButton); }
    QWidget* MultipleEmailButton() { return PreviewControl(pcMultipleEmailButton); }
    QWidget* ExportButton() { return PreviewControl(pcExportButton); }
    QWidget* CloudButton() { return PreviewControl(pcCloudButton); }
    QWidget* WholePageButton() { return PreviewControl(pcWholePageButton); }
    QWidget* PageWidthButton() { return PreviewControl(pcPageWidthButton); }
    QWidget* Percent100Button() { return PreviewControl(pcPercent100Button); }
    QWidget* SinglePageButton() { return PreviewControl(pcSinglePageButton); }
    QWidget* TwoPageButton() { return PreviewControl(pcTwoPageButton); }
    QWidget* ContinuousButton() { return PreviewControl(pcContinuousButton); }
    QWidget* ContinuousTwoPageButton() { return PreviewControl(pcContinuousTwoPageButton); }
    QWidget* PageNoEdit() { return PreviewControl(pcPageNoEdit); }
    QWidget* ZoomPercentageEdit() { return PreviewControl(pcZoomPercentageEdit); }
    QWidget* OutlineNotebook() { return PreviewControl(pcOutlineNotebook); }
    QWidget* OutlineViewer() { return PreviewControl(pcOutlineViewer); }
    QWidget* Splitter() { return PreviewControl(pcSplitter); }
    QWidget* PopupMenu() { return PreviewControl(pcPopupMenu); }

private:
    TppReport* report_ = nullptr;
};

// The report library's own caption of its preview form in the current
// language (Italian only).
QString preview_caption();

} // namespace vcl
