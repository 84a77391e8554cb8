// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/savedialog.h"
#include "widgets/statusbar.h"
#include "window/downloadsink.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ICefDownloadHandlerRef TForm1::crm1GetDownloadHandler(const TCustomChromium::TDownloadOffer &Offer)
{
    SaveDialog1->FileName = Offer.FileName;
    // Where the last download went, else the user's download folder.
    SaveDialog1->InitialDir = FLastDownloadDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
        : FLastDownloadDir;
    ICefDownloadHandlerRef Handler;
    if (SaveDialog1->Execute(this)) {
        FLastDownloadDir = QFileInfo(SaveDialog1->FileName).absolutePath();
        Handler = std::make_shared<TCefStreamDownloadHandler>(StatusBar1, SaveDialog1->FileName, CacheFolder());
    }
    // Said either way: without a sink the engine saves nothing.
    StatusBar1->SetPanelText(0, QStringLiteral("Downloading..."));
    return Handler;
}

QString TForm1::CacheFolder() const
{
    // The engine takes the folder from the working directory, which the program never changes.
    return QDir::current().absoluteFilePath(FAccount.CacheFolder());
}
