#include "FileListColumns.h"

#include "FileListTexts.h"

#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

QTreeView *listOf(QFileDialog &dialog) {
    return dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
}

// The width the list needs beside the name column: the widest text of each column is known
// before the folder is read, so a folder of any length costs nothing more here.
int sizeOtherColumns(QTreeView &view) {
    QHeaderView *header = view.header();
    const QFontMetrics metrics = view.fontMetrics();
    // An item's text lies within a margin on either side, and is elided past them. Two pixels
    // more allow for the text layout's rounding.
    const int margins =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 2;
    int width = 0;
    for (int column :
         {FileListTexts::SizeColumn, FileListTexts::TypeColumn, FileListTexts::DateColumn}) {
        int section = header->sectionSizeHint(column);
        for (const QString &text : FileListTexts::widestTexts(column))
            section = std::max(section, metrics.horizontalAdvance(text) + margins);
        header->resizeSection(column, section);
        width += section;
    }
    return width;
}

// Widens the dialog, once it is laid out and before it reaches the screen, so that all four
// columns fit beside the scroll bar a long folder brings, as far as the screen allows.
class WidenOnShow : public QObject {
public:
    WidenOnShow(QFileDialog &dialog, int others)
        : QObject(&dialog)
        , mOthers(others) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            widen(*static_cast<QFileDialog *>(watched));
            deleteLater();
        }
        return false;
    }

private:
    void widen(QFileDialog &dialog) const {
        QTreeView *view = listOf(dialog);
        if (!view)
            return;
        QHeaderView *header = view->header();
        const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                         view->verticalScrollBar());
        const auto room = [&] { return view->maximumViewportSize().width() - scrollBar; };
        const int missing = header->sectionSize(FileListTexts::NameColumn) + mOthers - room();
        const QScreen *screen = dialog.screen();
        if (missing > 0 && screen) {
            const QRect area = screen->availableGeometry();
            QRect frame = dialog.frameGeometry();
            const int grow = std::min(missing, area.width() - frame.width());
            if (grow > 0) {
                // Centred where it was, and on the screen.
                frame.adjust(-grow / 2, 0, grow - grow / 2, 0);
                frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width()));
                dialog.resize(dialog.width() + grow, dialog.height());
                dialog.move(frame.topLeft());
                // The list takes its new width now, not at the next layout pass.
                dialog.layout()->activate();
            }
        }
        header->resizeSection(FileListTexts::NameColumn,
                              std::max(room() - mOthers, header->minimumSectionSize()));
    }

    int mOthers;
};

} // namespace

void fitListColumns(QFileDialog &dialog) {
    QTreeView *view = listOf(dialog);
    if (!view)
        return;
    dialog.installEventFilter(new WidenOnShow(dialog, sizeOtherColumns(*view)));
}
