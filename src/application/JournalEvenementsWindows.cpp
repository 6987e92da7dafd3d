/*
 * Turns an application event into one message for a TEventLogger: the genre's text picks the event
 * type, the source picks the identifier, and the source and both texts become the lines of the
 * message. The writer is made with the object and owned by it. Showing the journal is separate: it
 * goes through LancerExecutable and does not touch the writer.
 */
#include "application/JournalEvenementsWindows.h"
#include "application/LancementExecutable.h"
#include "core/system/EventLogger.h"
#include <QCoreApplication>

VW_RESOURCESTRING(SGenreEvenementInformations, "Informations");
VW_RESOURCESTRING(SGenreEvenementAvertissement, "Avertissement");
VW_RESOURCESTRING(SGenreEvenementSuccesSecurite, "SuccesSecurite");
VW_RESOURCESTRING(SGenreEvenementEchecSecurite, "EchecSecurite");
VW_RESOURCESTRING(SGenreEvenementAnomalie, "Anomalie");

namespace {

// The desktop's viewer of the system log.
const QString VisionneuseJournal = QStringLiteral("gnome-logs");

// Compares with the resource strings as they load at the time of the call, case included.
// SGenreEvenementAnomalie needs no test of its own, since it falls through to Erreur like an
// unknown text.
uint16_t TypeEvenementDeGenre(const QString& AGenre)
{
    if (AGenre == LoadResString(SGenreEvenementInformations)) return TypeEvenement::Information;
    if (AGenre == LoadResString(SGenreEvenementAvertissement)) return TypeEvenement::Avertissement;
    if (AGenre == LoadResString(SGenreEvenementSuccesSecurite)) return TypeEvenement::SuccesAudit;
    if (AGenre == LoadResString(SGenreEvenementEchecSecurite)) return TypeEvenement::EchecAudit;
    return TypeEvenement::Erreur;
}

} // namespace

TJournalEvenementsWindows::TJournalEvenementsWindows(const QString& ACheminExecutable, const QString& AMillesime,
                                                     const QString& ASocketJournal)
    : inherited(true), FEcrivain(NewObject<TEventLogger>(ACheminExecutable, AMillesime, ASocketJournal))
{
}

TJournalEvenementsWindows::TJournalEvenementsWindows(IInformationApplication* AInformation)
    : TJournalEvenementsWindows(QCoreApplication::applicationFilePath(),
                                AInformation ? AInformation->GetVersionCommerciale() : QString())
{
}

TJournalEvenementsWindows::~TJournalEvenementsWindows() = default;

void TJournalEvenementsWindows::Ecrire(const QString& ASource, const QString& AGenre, const QString& ATexte1,
                                       const QString& ATexte2)
{
    // the Linux line end: a carriage return makes the system journal show the event as binary
    const QString finLigne = QStringLiteral("\n");
    const QString message = ASource + finLigne + ATexte1 + finLigne + ATexte2 + finLigne;
    const uint32_t identifiant = ASource == QLatin1String("Application") ? 10 : 1;
    FEcrivain->LogMessage(message, TypeEvenementDeGenre(AGenre), identifiant, 0);
}

bool TJournalEvenementsWindows::Afficher()
{
    // Without a process holder the viewer is started detached and outlives this call. As failures
    // raise here, the answer can only be true.
    return LancerExecutable(VisionneuseJournal, {}, QString(), QStringLiteral("open"), false, 5, true, nullptr);
}
