#pragma once
// The sending journal of the server that sends the console's mail, as a source of journal events:
// each e-mail event in it is a TResultatEnvoiCourrier.
#include "core/ObjetInterfacable.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QStringList>
#include <functional>

struct IInformationApplication;

class TSourceJournalEvenementEnvoiCourrier : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceJournalEvenementEnvoiCourrier, TObjetInterfacable)
public:
    // The server's e-mail service, nil when there is no connection or no such service.
    using TTrouverService = std::function<RefPtr<IServiceEnvoiMailServeur>()>;
    // By default the service comes from the interlocutor of the server's functions.
    explicit TSourceJournalEvenementEnvoiCourrier(TTrouverService ATrouverService = {});

    // A nil document without the service or for an empty journal; the remote call's and the
    // loading's errors pass on.
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    // Raises "Extraction sur ce journal non implémentée".
    TDocumentDOM GetExtractionJournal() override;

private:
    TTrouverService FTrouverService;
};

RefPtr<IServiceEnvoiMailServeur> ServiceEnvoiMailDuServeur();
// What the journal viewer is opened with: its caption, and its categories (none, that is every
// event, when exactly Shift and Ctrl are held).
QString TitreJournalEnvoiCourrier(IInformationApplication* AInformationApplication);
QStringList CategoriesJournalEnvoiCourrier(Qt::KeyboardModifiers AModificateurs);
