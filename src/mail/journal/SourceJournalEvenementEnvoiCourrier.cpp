#include "mail/journal/SourceJournalEvenementEnvoiCourrier.h"
#include "application/identite/InformationApplication.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SExtractionJournalEnvoiNonImplementee, "Extraction sur ce journal non implémentée");
VW_RESOURCESTRING(STitreJournalEnvoiCourrier, "Journal d'envoi d'emails par le serveur %0:s");

namespace {
// the functions of the server that sends mail, and of its relay
constexpr int32_t FonctionServeurEnvoiMail = 2;
constexpr int32_t FonctionRelaisEnvoiMail = 1;
} // namespace

RefPtr<IServiceEnvoiMailServeur> ServiceEnvoiMailDuServeur()
{
    const RefPtr<IInterlocuteur> interlocuteur = TrouverInterlocuteurPourFonction(FonctionServeurEnvoiMail, FonctionRelaisEnvoiMail);
    if (!interlocuteur) return {};
    RefPtr<IInterface> proxy;
    if (!interlocuteur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceEnvoiMailServeur>(), proxy)) return {};
    return Interroger<IServiceEnvoiMailServeur>(proxy);
}

TSourceJournalEvenementEnvoiCourrier::TSourceJournalEvenementEnvoiCourrier(TTrouverService ATrouverService)
    : inherited(true), FTrouverService(ATrouverService ? std::move(ATrouverService) : TTrouverService(&ServiceEnvoiMailDuServeur))
{
}

TDocumentDOM TSourceJournalEvenementEnvoiCourrier::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    const RefPtr<IServiceEnvoiMailServeur> service = FTrouverService();
    if (!service) return {};
    // the remote operation takes the categories as one text
    const QString texte = service->GetJournal(ACategories.join(u','), AIndiceJournal);
    if (texte.isEmpty()) return {};
    // a server's text: the DOM's parser loads no DTD, substitutes no entity, reaches no network
    return TDocumentDOM::Charger(texte.toUtf8());
}

TDocumentDOM TSourceJournalEvenementEnvoiCourrier::GetExtractionJournal()
{
    throw Exception(LoadResString(SExtractionJournalEnvoiNonImplementee));
}

QString TitreJournalEnvoiCourrier(IInformationApplication* AInformationApplication)
{
    return Format(LoadResString(STitreJournalEnvoiCourrier), AInformationApplication->GetNomProduit());
}

QStringList CategoriesJournalEnvoiCourrier(Qt::KeyboardModifiers AModificateurs)
{
    const Qt::KeyboardModifiers touches = AModificateurs & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (touches == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
    return {QStringLiteral("HIST"), QStringLiteral("SECURITE")};
}
