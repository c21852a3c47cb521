// A page of a property sheet, built from its dialog template the first time
// it is shown. Its fields are plain members that the sheet's owner fills
// before the sheet runs and reads after it closes with OK.
#pragma once

#include <QWidget>
#include <map>

#include "platform/dialog_template.h"
#include "ui/data_exchange.h"
#include "ui/dialog_builder.h"

namespace tunedock::ui {

class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CPropertyPage(DialogTemplate dialog, QWidget* parent = nullptr);

    QString Caption() const { return QString::fromStdU16String(m_template.caption); }
    bool IsCreated() const { return m_created; }
    // Builds the controls and runs OnInitDialog, once; when that answers
    // true, the first tab stop takes the focus.
    void EnsureCreated();

    // Fields to controls (false) or controls to fields (true); false when a
    // value was refused.
    bool UpdateData(bool saveAndValidate);
    // Controls to fields without refusing: a value that does not convert
    // keeps its field. Does nothing before the page is built.
    void PeekData();

    // Leaving the page: its values go to the fields; a refusal keeps it shown.
    virtual bool OnKillActive() { return UpdateData(true); }
    // The sheet closed with OK, for every page that was created.
    virtual void OnOK() {}
    // The sheet's Help button while this page is shown.
    virtual void OnHelp();

    bool HasHelp() const { return m_hasHelp; }
    void SetHasHelp(bool hasHelp) { m_hasHelp = hasHelp; }

    const DialogControls& Controls() const { return m_controls; }

signals:
    // The user changed a value shown on the page (not emitted while the page
    // loads its controls).
    void Changed();

protected:
    // Emits Changed unless the page is still being built or exchanging.
    void NotifyChanged();
    // Widgets of this module's own making, by control id.
    virtual std::map<int, ControlFactory> CustomControls() { return {}; }
    // Loads the fields into the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange& exchange) = 0;

private:
    DialogTemplate m_template;
    DialogControls m_controls;
    bool m_created = false;
    bool m_ready = false;
    bool m_exchanging = false;
    bool m_hasHelp = false;
};

}  // namespace tunedock::ui
