/*
 * Builds the message page: title, file folder label, file list and message memo. Title edits and
 * file clicks go to the DrillPage and then to edited. For an "HTMLMESSAGE" drill, a clicked file's
 * returned text replaces the memo and is announced through fileLoaded rather than textChanged.
 * fill loads a DrillShowView with every widget's signals blocked and remembers the drill kind for
 * the click handler.
 */
#include "editor/drill_message_page.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

DrillMessagePage::DrillMessagePage(editor_session::DrillPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName(QStringLiteral("MessagePage"));
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("MessageTitle"));
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("MessageFolder"));
    folder_->setTextFormat(Qt::PlainText);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("messagepicture"));
    files_->setMaximumHeight(110);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("MessageEventMemo"));
    title_->setToolTip(QStringLiteral("The heading the learner sees above the message"));
    files_->setToolTip(QStringLiteral("The picture shown beside the message, or the HTML page to show"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Title:"), title_);
    form->addRow(QStringLiteral("File:"), folder_);
    form->addRow(QString(), files_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Message text:"), this));
    layout->addWidget(memo_, 1);

    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes only from the author's typing, so fill's setText never reaches
        // MessageTitleChange.
        page_.MessageTitleChange(text);
        if (edited)
            edited();
    });
    // Only the author's click counts: filling sets the current row under a blocker.
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString text = page_.messagepictureChange(item->text());
        // kind_ is the value fill last stored. Before any fill it is empty, and a click changes
        // only the page's selection.
        if (kind_ == QLatin1String("HTMLMESSAGE")) {   // an HTML page shows the chosen file's text
            // With the memo blocked, the loaded file's text does not come out as textChanged, an
            // author's edit. fileLoaded reports it instead.
            const QSignalBlocker block(memo_);
            memo_->setPlainText(text);
            if (fileLoaded)
                fileLoaded(text);
        }
        if (edited)
            edited();
    });
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        if (textChanged)
            textChanged(memo_->toPlainText());
    });
}

void DrillMessagePage::fill(const editor_session::DrillShowView& view)
{
    kind_ = view.kind;
    const QSignalBlocker blockTitle(title_);
    const QSignalBlocker blockFiles(files_);
    const QSignalBlocker blockMemo(memo_);
    title_->setText(view.messageTitle);
    // The label shows the native folder path, a space, then the masks joined by ';'. For example,
    // folder "C:/pics" with masks {"*.bmp", "*.jpg"} reads "C:\pics *.bmp;*.jpg" on Windows.
    folder_->setText(QDir::toNativeSeparators(view.fileFolder) + u' ' + view.fileMasks.join(u';'));
    files_->clear();
    files_->addItems(view.files);
    // indexOf gives -1 when the selected file is not in the list. An empty selectedFile also gives
    // -1, so in either case no row is current.
    const int row = int(view.files.indexOf(view.selectedFile));
    files_->setCurrentRow(view.selectedFile.isEmpty() ? -1 : row);
    memo_->setPlainText(view.text);
    memo_->setEnabled(view.areaEnabled);
}

} // namespace editor
