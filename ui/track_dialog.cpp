/*
 * Edits one track's five texts in a modal dialog built from a template. The m_str members and the
 * edit boxes are two copies of the same data, and UpdateData moves them one way or the other
 * through DoDataExchange. Browsing saves the edits, replaces one member and shows all of them
 * again; for an audio file, FillFromTags then fills the empty members from its tags. A cover found
 * that way waits in m_pendingCover until OnOK writes it.
 */
#include "ui/track_dialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <filesystem>
#include <functional>

#include "import/track_import.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "ui/data_exchange.h"
#include "ui/media_filters.h"

namespace tunedock::ui {
namespace {

// The ids must agree with the template, because the controls are looked up by these numbers.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
constexpr int kFilenameEdit = 5022;
constexpr int kBrowseFileButton = 5023;
constexpr int kTitleEdit = 5024;
constexpr int kImageEdit = 5025;
constexpr int kBrowseImageButton = 5026;
constexpr int kArtistEdit = 5027;
constexpr int kGenreEdit = 5094;
constexpr int kSeparatorNote = 5029;

// Each control that the constructor, DoModal or DoDataExchange looks up is listed here with its
// kind; a new lookup needs a row too.
const RequiredControl kRequired[] = {
    {kOkButton, ControlKind::kButton},          {kCancelButton, ControlKind::kButton},
    {kFilenameEdit, ControlKind::kEdit},        {kBrowseFileButton, ControlKind::kButton},
    {kTitleEdit, ControlKind::kEdit},           {kImageEdit, ControlKind::kEdit},
    {kBrowseImageButton, ControlKind::kButton}, {kArtistEdit, ControlKind::kEdit},
    {kGenreEdit, ControlKind::kEdit},           {kSeparatorNote, ControlKind::kLabel},
};

// "|" ends a field of the track line, so the edit boxes turn it into "/" as
// the import does with tags, and tell the user why.
class SeparatorValidator final : public QValidator {
public:
    SeparatorValidator(std::function<void()> onReplaced, QObject* parent)
        : QValidator(parent), m_onReplaced(std::move(onReplaced)) {}
    // Answers Acceptable either way, so input is changed and not refused: "A|B" becomes "A/B", and
    // QLineEdit takes over the changed text. The callback runs only when a separator was found.
    State validate(QString& input, int&) const override {
        if (!input.contains(QChar(kFieldSeparator))) return Acceptable;
        input = QString::fromStdU16String(import::TrackFieldText(input.toStdU16String()));
        m_onReplaced();
        return Acceptable;
    }

private:
    std::function<void()> m_onReplaced;
};

}  // namespace

QStringList QtNameFilters(std::u16string_view filter) {
    QStringList parts = QString::fromStdU16String(std::u16string(filter)).split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and patterns alternate, and an empty description ends the list.
    // "Images|*.png;*.jpg||" splits into "Images", "*.png;*.jpg" and two empty parts, which gives
    // the single filter "Images (*.png *.jpg)". A description with no pattern part after it is
    // ignored.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters += parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

CTrackDlg::CTrackDlg(const DialogTemplate& dialog, QWidget* parent) : QDialog(parent) {
    m_controls = BuildDialog(dialog, *this);
    setFixedSize(size());
    auto* note = m_controls.Get<QLabel>(kSeparatorNote);
    note->setWordWrap(false);
    auto explain = [note] { note->setText(tr("\"|\" separates a track's fields, so it became \"/\".")); };
    for (int id : {kFilenameEdit, kImageEdit, kTitleEdit, kArtistEdit, kGenreEdit})
        m_controls.Get<QLineEdit>(id)->setValidator(new SeparatorValidator(explain, this));
    connect(m_controls.Get<QPushButton>(kOkButton), &QPushButton::clicked, this, &CTrackDlg::OnOK);
    connect(m_controls.Get<QPushButton>(kCancelButton), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_controls.Get<QPushButton>(kBrowseFileButton), &QPushButton::clicked, this, &CTrackDlg::OnBrowseFile);
    connect(m_controls.Get<QPushButton>(kBrowseImageButton), &QPushButton::clicked, this, &CTrackDlg::OnBrowseImage);
}

std::span<const RequiredControl> CTrackDlg::RequiredControls() { return kRequired; }

// Callers set the m_str members before this call and read them after Accepted, when OnOK has
// filled them from the edits. After Rejected they can still differ from what was set, because
// browsing saves the edits too.
int CTrackDlg::DoModal() {
    UpdateData(false);
    m_controls.Get<QLineEdit>(kFilenameEdit)->setFocus(Qt::OtherFocusReason);
    return exec();
}

bool CTrackDlg::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(*this, m_controls, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

// One list serves both directions; the exchange object carries the direction, so a field added
// here is both loaded and saved.
void CTrackDlg::DoDataExchange(CDataExchange& exchange) {
    DDX_Text(exchange, kFilenameEdit, m_strFilename);
    DDX_Text(exchange, kImageEdit, m_strImage);
    DDX_Text(exchange, kTitleEdit, m_strTitle);
    DDX_Text(exchange, kArtistEdit, m_strArtist);
    DDX_Text(exchange, kGenreEdit, m_strGenre);
}

// Defined here because the unique_ptr needs the complete CoverStore to destroy it, and the header
// only declares that class.
CTrackDlg::~CTrackDlg() = default;

void CTrackDlg::OnOK() {
    // A failed exchange keeps the dialog open and writes no cover.
    if (!UpdateData(true)) return;
    if (m_pendingCover) m_pendingCover->Write();
    accept();
}

void CTrackDlg::OnBrowseFile() {
    if (Browse(MediaFilter(MediaKind::kAudio, u"Audio Files"), m_strFilename)) FillFromTags();
}

// The empty fields take what the chosen file's tags say; typed text stays.
void CTrackDlg::FillFromTags() {
    // Browse has just saved the edits, so the members tested for emptiness below hold what the
    // user typed. For /music/a.mp3 the covers folder is /music/covers/.
    const std::string path = ToUtf8(m_strFilename);
    const std::string covers = std::filesystem::path(path).parent_path().string() + "/covers/";
    import::ImportPlan plan = import::PlanImport({path}, {false, covers}, import::TagLibReader(), nullptr);
    // One file should give one track line; with none or several, the fields stay as they are.
    if (plan.lines.size() != 1) return;
    TrackFields fields = SplitTrackLine(plan.lines.front());
    for (auto [field, target] : {std::pair{kTrackTitle, &m_strTitle},
                                 {kTrackArtist, &m_strArtist},
                                 {kTrackGenre, &m_strGenre},
                                 {kTrackCover, &m_strImage}})
        if (target->empty()) *target = fields[static_cast<std::size_t>(field)];
    // The cover store is kept only if the image field names this file's cover. If the user had
    // already chosen another image, that text stays and the store goes away with the plan.
    if (m_strImage == fields[kTrackCover])
        m_pendingCover = std::make_unique<import::CoverStore>(std::move(plan.covers));
    UpdateData(false);
}

void CTrackDlg::OnBrowseImage() { Browse(MediaFilter(MediaKind::kPicture, u"Images"), m_strImage); }

// What was typed before browsing is taken first, so it stays.
bool CTrackDlg::Browse(std::u16string_view filter, std::u16string& field) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(filter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    UpdateData(true);
    // Assigned between the two exchanges: any earlier, and saving the edits would put the old text
    // back over the chosen path; any later, and the edit would not show it.
    field = dialog.selectedFiles().first().toStdU16String();
    UpdateData(false);
    return true;
}

}  // namespace tunedock::ui
