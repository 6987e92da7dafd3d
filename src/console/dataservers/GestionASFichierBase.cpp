#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "sessions/types/ExceptionsAdministration.h"

VW_RESOURCESTRING(SOuvertureBaseServeurImpossible, "Ouverture impossible");

namespace {

// Ends of names the server decompresses before it opens them, longest first.
const char* const ExtensionsArchives[] = {".arch.zip", ".sauv.zip", ".archs", ".sauvs", ".zips", ".zip"};

void MontrerErreurFichierBase(const std::exception& E)
{
    if (const auto* e = dynamic_cast<const EExceptionGestionFichierADistance*>(&E))
        MessageInformation(e->Message(), e->Titre().isEmpty() ? LoadResString(SOuvertureBaseServeurImpossible) : e->Titre());
    else
        MessageInformation(TexteException(E), LoadResString(SOuvertureBaseServeurImpossible));
}

} // namespace

TGestionASFichierBase::TGestionASFichierBase(TGestionServeurAdministreSignale* AServeur) : inherited(false), FServeur(AServeur)
{
    AServeur->EnregistrerObjet(StaticClass(), this, true, true, true);
}

bool TGestionASFichierBase::BeforeDestruction()
{
    FServeur = nullptr;
    return inherited::BeforeDestruction();
}

void TGestionASFichierBase::Actualiser()
{
    if (!FServeur || FServeur->Verrouille) return;
    RefPtr<IServiceASFichierBase> service;
    if (!FServeur->TryGetService(service)) return;
    TypeInfosBaseChargee infos;
    TypeInfosDernieresBasesOuvertesAS recentes;
    service->GetInfos(infos, recentes);
    FInfosBaseChargee = infos;
    FMaxBasesOuvertesMemorisees = recentes.MaxBasesOuvertesMemorisees;
    FMaxBasesOuvertesVisibles = recentes.MaxBasesOuvertesVisibles;
    FDernieresBasesOuvertes = recentes.DernieresBasesOuvertes;
}

void TGestionASFichierBase::OuvrirBaseExemple(const TypeBaseExemple& ABaseExemple)
{
    if (!FServeur) return;
    const RefPtr<IServiceASFichierBase> service = FServeur->GetService<IServiceASFichierBase>();
    try {
        QString traces;
        service->ChargerBase(ABaseExemple.NomFichier, QString(), false, true, traces);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MontrerErreurFichierBase(e);
    }
    Actualiser();
    if (FServeur) FServeur->ForcerActualisation(false, 0, 0);
}

bool TGestionASFichierBase::OuvrirFichierBase(const QString& ANomFichier)
{
    if (!FServeur) return false;
    const RefPtr<IServiceASFichierBase> service = FServeur->GetService<IServiceASFichierBase>();
    // the console does not lock itself while the server loads
    IVerrouillageAdministrationAuthentification* verrou = FServeur->Verrouillage.Get();
    if (verrou) verrou->ActiverControleActivite(false);
    bool charge = false;
    try {
        QString traces;
        service->ChargerBase(ANomFichier, QString(), false, false, traces);
        charge = traces.isEmpty();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MontrerErreurFichierBase(e);
    }
    if (verrou) verrou->ActiverControleActivite(true);
    if (FServeur) {
        Actualiser();
        FServeur->ForcerActualisation(false, 0, 0);
    }
    return charge;
}

bool TGestionASFichierBase::RecupererBaseCompactee(const QString& ANomArchive)
{
    if (!FServeur) return false;
    const RefPtr<IServiceASFichierBase> service = FServeur->GetService<IServiceASFichierBase>();
    QString nom = ANomArchive.mid(DossierServeur(ANomArchive).size());
    const QString minuscule = nom.toLower();
    for (const char* e : ExtensionsArchives)
        if (minuscule.endsWith(QLatin1String(e))) {
            nom.chop(qsizetype(qstrlen(e)));
            break;
        }
    const QString base = DossierServeur(ANomArchive) + nom + QStringLiteral(".mrl");
    try {
        if (!service->DecompacterArchiveBase(ANomArchive, base, QStringLiteral(".mrl"))) return false;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        MontrerErreurFichierBase(e);
        return false;
    }
    return OuvrirFichierBase(base);
}

bool TGestionASFichierBase::EstUneArchive(const QString& ANomFichier)
{
    const QString n = ANomFichier.toLower();
    for (const char* e : ExtensionsArchives)
        if (n.endsWith(QLatin1String(e))) return true;
    return false;
}

int32_t TGestionASFichierBase::GetNombreBases()
{
    return int32_t(FDernieresBasesOuvertes.size());
}

QString TGestionASFichierBase::GetCheminBase(int32_t APosition)
{
    return FDernieresBasesOuvertes.value(APosition);
}

void TGestionASFichierBase::SetMaxBasesOuvertesVisibles(int32_t AMax)
{
    if (!FServeur) return;
    FServeur->GetService<IServiceASFichierBase>()->SetMaxDernieresBasesOuvertesVisibles(AMax);
    Actualiser();
}
