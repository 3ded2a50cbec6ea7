/*
 * Guards and carries out changes to a ROM image. One check turns away an image without a
 * believable internal header; the writer puts a list of fields into a file its caller has already
 * opened. It checks the ranges, writes in list order and closes, counting finished fields so that
 * a failure can be reported field by field.
 */
#include "RomWrites.h"

#include "CliFailure.h"
#include "EditorError.h"
#include "FailureText.h"
#include "RomHandle.h"
#include "SnesHeader.h"
#include "Text.h"

void requireSnesImage(const QString &path, const RomContents &contents, bool unchecked) {
    QList<SnesChecksum::HeaderCheck> checks;
    // The override is tested first, so the header rules are not run at all then; checks is filled
    // only when neither place passes.
    if (unchecked ||
        SnesChecksum::plausibleHeader(contents.headerPlaces, contents.imageSize(), &checks))
        return;
    refuse(Text::tr("%1: no SNES internal header found (%2); nothing was written; --%3 writes "
                    "all the same")
               .arg(shown(path), SnesChecksum::faultsText(checks), uncheckedOptionName()));
}

void writeFields(RomHandle &rom, qint16 headerSize, const QList<WriteField> &fields,
                 const std::function<QString(qsizetype)> &fieldName) {
    // Fields written whole. As they go in list order, this is also the index of the field a failed
    // write stopped at.
    qsizetype landed = 0;
    try {
        // The range rule first: a write that would lengthen the file refuses them all.
        for (const WriteField &field : fields)
            rom.requireRange(headerSize + qint64(field.address), field.bytes.size(),
                             RomFailure::Write);
        for (const WriteField &field : fields) {
            rom.write(headerSize + qint64(field.address), field.bytes);
            ++landed;
        }
        rom.close();
    } catch (const EditorError &error) {
        const RomFailure *failure = error.romFailure();
        const QString reason = FailureText::fromEditorError(error, rom.path());
        if (failure && failure->step == RomFailure::Close)
            refuse(Text::tr("%1; all the writes were made before closing failed, so the system "
                            "may not have kept them all")
                       .arg(reason));
        const qint64 partial = failure ? failure->bytesDone : 0;
        if (landed == 0 && partial == 0)
            refuse(Text::tr("%1; nothing was written").arg(reason));
        QStringList done;
        QStringList missing;
        for (qsizetype i = 0; i < fields.size(); ++i)
            (i < landed ? done : missing).append(fieldName(i));
        // With three fields and a write that fails 3 bytes into the second, landed is 1, so
        // missing begins with the name of fields[1], which gains the partial count.
        if (partial > 0)
            missing[0] = Text::tr("%1 (%2 of its %3 bytes written)")
                             .arg(missing[0])
                             .arg(partial)
                             .arg(fields[landed].bytes.size());
        refuse(Text::tr("%1; in the file now: %2; not written: %3")
                   .arg(reason, done.isEmpty() ? Text::tr("none") : done.join(QStringLiteral(", ")),
                        missing.join(QStringLiteral(", "))));
    }
}
