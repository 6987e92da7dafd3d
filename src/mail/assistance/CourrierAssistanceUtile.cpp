/*
 * Carries a console support request from its form to its sending. Lancer builds the request, lets
 * Init merge the stored values with those of the administered base, runs the form, has JoindreBase
 * write the zipped copy into the request's folder, then sends. The base is optional: without it
 * the request keeps the stored values and no copy is made. A substitute set by DefinirLanceur
 * takes over the whole routine.
 */
#include "mail/assistance/CourrierAssistanceUtile.h"

#include "mail/assistance/FicheEnvoiCourrierAssistance.h"

#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

VW_RESOURCESTRING(SCauEnvoiEnCours, "Envoi de l'e-mail en cours");

namespace {

// Holds the substitute shared by DefinirLanceur and Lancer. It is built on first use and starts as
// an empty function, which means the real routine runs.
TCourrierAssistanceUtile::TLanceur& LanceurSubstitut()
{
    static TCourrierAssistanceUtile::TLanceur lanceur;
    return lanceur;
}

} // namespace

QString NomFichierZipBaseAssistance(const QString& ANomBase)
{
    // Only the last extension is dropped: "ma base.xdb" gives "ma_base.zip", and "a.b.xdb" would
    // keep "a.b". An empty base name leaves ".zip" alone, which JoindreBase refuses.
    return NomFichierAsciiSansEspaces(QFileInfo(ANomBase).completeBaseName() + QStringLiteral(".zip"));
}

TCourrierAssistanceUtile::TCourrierAssistanceUtile(IInformationApplication* AInformationApplication,
                                                   ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente,
                                                   IInfoBasePourEnvoiAssistance* AInfoBasePourAssistance,
                                                   const TypePiecesJointesCourrierAssistance& APiecesJointes)
    : TCourrierAssistance(AInformationApplication, ASessionsHttp, AAttente, TypeStrategieMethodeEnvoiCA::SME_Applicative),
      FInfoBasePourAssistance(AInfoBasePourAssistance)
{
    // Assigned in the body because the member belongs to the parent class and cannot appear in
    // this constructor's initialiser list.
    FPiecesJointes = APiecesJointes;
}

QString TCourrierAssistanceUtile::GetLibelleApplication()
{
    if (!FInformationApplication) return QString();
    return FInformationApplication->GetNomAvecVersionDe(FVersionLogiciel, 0, 2 | 4).trimmed();
}

void TCourrierAssistanceUtile::Init()
{
    // The parent loads the stored values first, so the client number and hosting given by the base
    // replace them and not the reverse.
    TCourrierAssistance::Init();
    if (FInfoBasePourAssistance) {
        SetNumeroClient(FInfoBasePourAssistance->GetNumeroClient());
        SetVersionHebergee(FInfoBasePourAssistance->GetVersionHebergee());
        QString extension, emplacement, filtre;
        FInfoBasePourAssistance->GetInfosRechercheBase(extension, emplacement, filtre);
        FExtensionBase = extension;
        FEmplacementBaseParDefaut = emplacement;
        FFiltreRecherche = filtre;
    }
    // Must come before ActualiserVersionBase, which compares the base's version with this one.
    if (FInformationApplication) FVersionLogiciel = FInformationApplication->GetVersion();
    // An empty name makes ActualiserVersionBase take the base's own name; a name chosen later is
    // kept when it is called again.
    FNomBase.clear();
    ActualiserVersionBase();
    FProgression = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, LoadResString(SCauEnvoiEnCours));
}

void TCourrierAssistanceUtile::ActualiserVersionBase()
{
    // Cleared first, so a base that is absent or has become unavailable leaves no version from an
    // earlier call.
    FAvecVersionBase = false;
    FVersionBase = TypeVersion();
    if (!FInfoBasePourAssistance) return;
    if (FNomBase.isEmpty()) FNomBase = FInfoBasePourAssistance->GetNomBase();
    if (FInfoBasePourAssistance->EstBaseDisponible()) {
        FVersionBase = FInfoBasePourAssistance->GetVersionBase();
        SetNomEtablissement(FInfoBasePourAssistance->GetNomEtablissement());
        SetRneEtablissement(FInfoBasePourAssistance->GetRneEtablissement());
        // The base's version is flagged only when it differs from the software's: with 2024.1.3.7
        // on both sides the flag stays False.
        FAvecVersionBase = !(FVersionBase == FVersionLogiciel);
    }
}

bool TCourrierAssistanceUtile::JoindreBase(bool AEnMemoire, int32_t ANombreJours)
{
    if (!FInfoBasePourAssistance || FRepertoireTemp.isEmpty()) return false;
    if (FProgression) FProgression->Afficher();
    QByteArray octets;
    bool reussi = false;
    try {
        // The copy in memory does not need the file named by FNomBase to exist; the copy of the
        // file does, and a missing one ends as a failure.
        if (AEnMemoire)
            reussi = FInfoBasePourAssistance->GetCopieBaseEnMemoire(ANombreJours, FRepertoireTemp, octets);
        else if (VerificationExistenceBase(FNomBase))
            reussi = FInfoBasePourAssistance->GetCopieFichierBase(ANombreJours, FNomBase, FRepertoireTemp, true, octets);
    } catch (...) {
        // The progress window is hidden on this path too, then the same exception goes on to the
        // caller.
        if (FProgression) FProgression->Masquer();
        throw;
    }
    if (FProgression) FProgression->Masquer();
    if (!reussi) return false;
    const QString nom = NomFichierZipBaseAssistance(FNomBase);
    // A name whose characters all vanish in the folding is reduced to ".zip" and refused, as is an
    // empty base name.
    if (nom.isEmpty() || nom == QLatin1String(".zip")) return false;
    const QString chemin = QDir(FRepertoireTemp).filePath(nom);
    // NewOnly refuses an existing file, so the copy left by an earlier call for the same base is
    // removed first.
    QFile::remove(chemin);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    // A short write removes the partial archive. FNomFichierZip is set after this point, so a
    // failed copy never becomes the request's attachment.
    if (fichier.write(octets) != octets.size()) {
        fichier.close();
        QFile::remove(chemin);
        return false;
    }
    fichier.close();
    FNomFichierZip = chemin;
    return true;
}

void TCourrierAssistanceUtile::DefinirLanceur(TLanceur ALanceur)
{
    LanceurSubstitut() = std::move(ALanceur);
}

bool TCourrierAssistanceUtile::Lancer(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                                      IAttente* AAttente, IInfoBasePourEnvoiAssistance* AInfoBasePourAssistance,
                                      IGestionnaireListeTokenVOR* AGestionnaireListeToken,
                                      const TypePiecesJointesCourrierAssistance& APiecesJointes,
                                      TypeOptionBaseJointe AOptionBaseJointe)
{
    if (LanceurSubstitut())
        return LanceurSubstitut()(AInformationApplication, ASessionsHttp, AAttente, AInfoBasePourAssistance,
                                  AGestionnaireListeToken, APiecesJointes, AOptionBaseJointe);
    TCourrierAssistanceUtile courrier(AInformationApplication, ASessionsHttp, AAttente, AInfoBasePourAssistance, APiecesJointes);
    courrier.Init();
    if (AOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeEnMemoire) courrier.SetEnvoiBaseMemoire(true);
    int32_t resultat = 0;
    int32_t jours = 7;
    {
        // The form works on a pointer to courrier, declared before it, and is destroyed at the end
        // of this block, before the copy and the sending begin. The number of days has to be read
        // while it still exists.
        std::unique_ptr<TFicheEnvoiCourrierAssistance> fiche(CreerFiche<TFicheEnvoiCourrierAssistance>(nullptr));
        fiche->InitialiserCourrier(&courrier, AOptionBaseJointe, AGestionnaireListeToken);
        resultat = TFicheEnvoiCourrierAssistance::ExecuterDialogue ? TFicheEnvoiCourrierAssistance::ExecuterDialogue(*fiche)
                                                                   : fiche->exec();
        jours = fiche->GetNombreJours();
    }
    // 1 is the code Qt gives an accepted dialog; another answer ends here, with nothing copied or
    // sent.
    if (resultat != 1) return false;
    // a failed copy of the base does not stop the request: it goes without it
    if (courrier.AvecBase() && AOptionBaseJointe != TypeOptionBaseJointe::objSansBaseJointe)
        courrier.JoindreBase(AOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeEnMemoire, jours);
    // The request is still alive here, so its folder and the zipped base exist during the sending;
    // both go when it is destroyed on return.
    return courrier.EnvoyerMailAssistance();
}
