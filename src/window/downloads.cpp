#include "window/form1.h"

#include "widgets/savedialog.h"
#include "widgets/statusbar.h"
#include "window/downloadsink.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

void TForm1::crm1GetDownloadHandler(TCustomChromium *, const ICefBrowserRef &, const QString &, const QString &fileName,
                                    qint64, ICefDownloadHandlerRef &handler, bool &Result)
{
    SaveDialog1->FileName = fileName;
    // Where the last download went, else the user's download folder.
    SaveDialog1->InitialDir = FLastDownloadDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
        : FLastDownloadDir;
    if (SaveDialog1->Execute(this)) {
        FLastDownloadDir = QFileInfo(SaveDialog1->FileName).absolutePath();
        handler = std::make_shared<TCefStreamDownloadHandler>(StatusBar1, SaveDialog1->FileName, CacheFolder());
    }
    // Answered either way: without a sink the engine saves nothing.
    Result = true;
    StatusBar1->SetPanelText(0, QStringLiteral("Downloading..."));
}

QString TForm1::CacheFolder() const
{
    // The engine takes the folder from the working directory, which the program never changes.
    return QDir::current().absoluteFilePath(CacheFolderName);
}
