#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Compares renderings with the committed reference pictures, one PNG per name in the folder
// of references. A mismatch fails the test with the path of a picture that shows reference,
// rendering and their difference side by side. With TARVELO_UPDATE_REFERENCES=1 in the
// environment the renderings are written as the new references instead, and finish() writes
// a contact sheet of every old picture beside its new one to TARVELO_CONTACT_SHEET (or to the
// temporary folder) and prints its path.
class ReferencePictures {
public:
    ReferencePictures();

    void start();
    // Call from a test function: fails it (QtTest's way) on a mismatch.
    void check(const QString &name, const QImage &rendering);
    void finish();

    // Reference | rendering | difference (changed pixels in magenta over a faded reference).
    static QImage sideBySide(const QImage &reference, const QImage &rendering);

private:
    struct Entry {
        QString name;
        QImage before;
        QImage after;
    };

    QString mFolder;
    bool mUpdating = false;
    QList<Entry> mSeen;
};
