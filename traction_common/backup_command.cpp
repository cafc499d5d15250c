/*
 * Joins the database needs of the bus and tyre catalogue and of the five checking window kinds
 * into one set, then copies the database file under StartDir into the backup folder, judged by
 * those needs. The outcome becomes an information message, or the error box when the copy failed.
 */
#include "traction_common/backup_command.h"

#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "traction_common/bus_tyre_catalogue.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_config.h"

namespace zvk {

DatabaseNeeds programDatabaseNeeds()
{
    DatabaseNeeds needs = BusTyreCatalogue::databaseNeeds();
    // Each kind adds its connect statements, result tables and catalogue tables, so the backup is
    // judged by the same set the connect commands check.
    for (const CheckingKind kind :
         {CheckingKind::BusGmp, CheckingKind::TruckGmp, CheckingKind::BusMeh, CheckingKind::TruckMeh, CheckingKind::Troll})
        needs.add(CheckingWindow::databaseNeeds(checkingWindowConfig(kind)));
    return needs;
}

void DatabaseBackupCopy()
{
    const BackupResult result = backupDatabaseFile(pathUnderStartDir(kDatabaseRelPath),
                                                   pathUnderStartDir(kBackupFolder), programDatabaseNeeds());
    switch (result.outcome) {
    case BackupResult::Outcome::Copied:
        ShowMessage(kBackupDoneText);
        break;
    case BackupResult::Outcome::SourceMissing:
        ShowMessage(kBackupSourceMissingText);
        break;
    case BackupResult::Outcome::Failed:
        // The reason goes on its own line under the fixed text, with '\r' as the line break.
        ShowErrorBox(kBackupFailedText + QLatin1Char('\r') + result.reason);
        break;
    }
}

}  // namespace zvk
