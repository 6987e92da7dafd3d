#pragma once
// The application's event journal service: its events go to the system log (in place of the
// Windows event log), and the system's log viewer shows them.
#include "application/identite/InformationApplication.h"
#include "core/ObjetInterfacable.h"
#include "core/ResourceString.h"
#include <memory>

class TEventLogger;

// The genres of events, as the callers give them; any other text is an error.
VW_RESOURCESTRING_EXTERNE(SGenreEvenementInformations);    // "Informations"
VW_RESOURCESTRING_EXTERNE(SGenreEvenementAvertissement);   // "Avertissement"
VW_RESOURCESTRING_EXTERNE(SGenreEvenementSuccesSecurite);  // "SuccesSecurite"
VW_RESOURCESTRING_EXTERNE(SGenreEvenementEchecSecurite);   // "EchecSecurite"
VW_RESOURCESTRING_EXTERNE(SGenreEvenementAnomalie);        // "Anomalie"

struct IJournalEvenements : virtual IInterface
{
    VW_INTERFACE(IJournalEvenements, "{BE4C30A3-9420-45EA-9283-8518D5A630CE}")
    virtual void Ecrire(const QString& ASource, const QString& AGenre, const QString& ATexte1,
                        const QString& ATexte2) = 0;
    // Opens the system's log viewer; raises when it cannot be started.
    virtual bool Afficher() = 0;
};

class TJournalEvenementsWindows : public TAvecInterfaces<TObjetInterfacable, IJournalEvenements>
{
    VW_CLASS(TJournalEvenementsWindows, TObjetInterfacable)
public:
    // The source is the executable's name without extension, a blank and the version's
    // commercial year. ASocketJournal: the system log's socket when empty.
    TJournalEvenementsWindows(const QString& ACheminExecutable, const QString& AMillesime,
                              const QString& ASocketJournal = QString());
    // This executable and the commercial year of the application's version.
    explicit TJournalEvenementsWindows(IInformationApplication* AInformation);
    ~TJournalEvenementsWindows() override;

    // One event: the source, then each text on its own line; identifier 10 for the source
    // "Application", else 1. Nothing is reported when the log cannot be reached.
    void Ecrire(const QString& ASource, const QString& AGenre, const QString& ATexte1, const QString& ATexte2) override;
    bool Afficher() override;

    TEventLogger* Ecrivain() const { return FEcrivain.get(); }

private:
    std::unique_ptr<TEventLogger, FreeObjectDeleter> FEcrivain;
};
