/*
 * Runs the console's round trip on a server's dynamic options. The command filters the entity and
 * has the server build the object that owns the option sets; that object fetches the XML, fills
 * the sets, passes them to the registered editor and sends the result back. A cancelled edit
 * simply returns, while failures leave as exceptions.
 */
#include "servers/OptionsDynamiques.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "servers/EntiteAdministrable.h"

VW_RESOURCESTRING(SEditeurOptionsIndisponible, "L'éditeur des options n'est pas disponible.");

RefPtr<IEditeurOptionsDynamiques> GetEditeurOptionsDynamiques() { return ExtensionProcessus<IEditeurOptionsDynamiques>(); }

TGestionOptionsDynamiques::TGestionOptionsDynamiques(TGestionServeurAdministre* AGestionServeurAdministre,
                                                     const QList<TOptionsWrapper*>& AWrappers)
    : FOptionsWrapper(AWrappers), FGestionServeurAdministre(AGestionServeurAdministre)
{
}

TGestionOptionsDynamiques::~TGestionOptionsDynamiques()
{
    // The sets were handed over by raw pointer at construction, so callers must not free them or
    // use them after this.
    for (TOptionsWrapper* w : FOptionsWrapper) FreeObject(w);
}

void TGestionOptionsDynamiques::ChargerOptionsServeur()
{
    const RefPtr<IServiceASOptionsDynamiquesServeur> service = Interroger<IServiceASOptionsDynamiquesServeur>(
        FGestionServeurAdministre->GetServiceDeGuid(GuidDInterface<IServiceASOptionsDynamiquesServeur>()));
    // each set starts from its own values: a group it did not receive is not edited nor sent
    const QList<TOptionsWrapper*> lus = LireFluxXMLOptionsDynamiques(service->GetFluxXML(), FOptionsWrapper);
    // Looked up only after the text has been read, so an unreadable text is reported even when no
    // editor exists.
    const RefPtr<IEditeurOptionsDynamiques> editeur = GetEditeurOptionsDynamiques();
    if (!editeur) throw Exception(LoadResString(SEditeurOptionsIndisponible));
    QStringList aSauvegarder;
    QStringList aSupprimer;
    if (!editeur->EditerOptionsDynamiques(lus, QString::fromUtf8(Titre), aSauvegarder, aSupprimer)) return;
    // false makes each set take over its edited values through Valider before it is written.
    service->SetFluxXML(FluxXMLOptionsDynamiques(lus, false), aSauvegarder, aSupprimer);
}

QList<TOptionsWrapper*> CreerWrappersOptionsDynamiquesAS()
{
    return {NewObject<TOptionsWrapperCommunProduitsAS>(), NewObject<TOptionsWrapperCommunProduitsFichiersInternetAS>(),
            NewObject<TOptionsWrapperLibrairiesAS>(), NewObject<TOptionsWrapperDebugAS>()};
}

void ExecuterOptionsDebugServeur(TEntiteAdministrable* AEntite)
{
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(AEntite);
    // The order matters: unlocking is attempted only on a server that is reachable.
    if (!serveur || !serveur->EstAccessible() || !serveur->Deverrouiller()) return;
    // freed also when the exchange fails
    const std::unique_ptr<TGestionOptionsDynamiques, FreeObjectDeleter> gestion(serveur->CreerGestionOptionsDynamiques());
    if (gestion) gestion->ChargerOptionsServeur();
}
