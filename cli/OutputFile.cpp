#include "OutputFile.h"

#include "CliFailure.h"
#include "Text.h"

#include <QFileInfo>
#include <QSaveFile>

void writeOutputFile(const QString &path, const QByteArray &bytes, bool replace) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (!info.isFile())
            refuse(Text::tr("%1: not a regular file; nothing was written").arg(shown(path)));
        if (!replace)
            refuse(Text::tr("%1: the file exists; --force replaces it").arg(shown(path)));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(Text::tr("%1: cannot be created: %2").arg(shown(path), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        refuse(Text::tr("%1: cannot be written: %2; nothing was left there")
                   .arg(shown(path), file.errorString()));
}
