/*
 * Manages the life of the user base and its file: creating the base objects, opening, repairing,
 * backing up and replacing the file, saving it, and loading the base from a server. Charger is the
 * main path: it calls OuvrirFichier, whose code decides between using the file, repairing it,
 * replacing it after a verified backup, or leaving it alone. FBaseXi and FNetBase are created and
 * released as a pair by CreerBase and LibererBase. Operations that may leave a half-read base
 * discard the pair and build a new one.
 */
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "database/ConversionIdents.h"
#include "database/base/ExceptionsNet.h"
#include "database/base/FichierNetBase.h"
#include "database/base/FichierReseau.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

VW_RESOURCESTRING(SLectureBaseUtilisateursImpossible, "Lecture de la base utilisateurs %s impossible (%s)");
VW_RESOURCESTRING(SBaseReparee, "La base utilisateurs %s était endommagée : les modifications qui précèdent l'endroit endommagé sont gardées, la suite est mise de côté dans %s.");
VW_RESOURCESTRING(SFichierLectureSeule, "Le fichier %s est en lecture seule.");
VW_RESOURCESTRING(SFichierEnCoursUtilisation, "Le fichier %s est en cours d'utilisation.");
VW_RESOURCESTRING(SPasDeDroitsEcriture, "Vous ne possédez pas les droits permettant d'écrire le fichier %s");
VW_RESOURCESTRING(SErreurRelecture, "Erreur relecture fichier profils suite à remplacement");
VW_RESOURCESTRING(SFichierProfilsInvalide, "Fichier invalide");
VW_RESOURCESTRING(SCopieSauvegardeImpossible, "La copie de sauvegarde du fichier %s n'a pas pu être faite (%s) : le fichier est laissé tel quel.");
VW_RESOURCESTRING(SCopieSauvegardeIncomplete, "copie incomplète");

namespace {

// CopierSauvegarde tries suffixes 0 to 999 for one moment, then gives up.
constexpr int32_t CompteurCopiesMax = 1000;

bool ModeEcriture(TypeModeOuvertureFichier AMode)
{
    return AMode == TypeModeOuvertureFichier::GOF_LectureEcriture
           || AMode == TypeModeOuvertureFichier::GOF_LectureEcritureExclusive;
}

// Two files of equal content, compared by pieces.
bool MemeContenu(const QString& A, const QString& B)
{
    // Files that can't be opened or differ in size count as different, so a doubtful backup is
    // never accepted.
    QFile a(A), b(B);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size()) return false;
    // Pieces of 65536 bytes keep memory use flat for large files: 150000 bytes are compared as
    // 65536, 65536 and 18928.
    constexpr qint64 morceau = 1 << 16;
    while (!a.atEnd()) {
        if (a.read(morceau) != b.read(morceau)) return false;
    }
    return b.atEnd();
}

// Passes the name as UTF-16, so accented characters don't depend on the system's narrow encoding.
std::filesystem::path Chemin(const QString& ANom)
{
    return std::filesystem::path(ANom.toStdU16String());
}

} // namespace

QString NomCopieSauvegarde(const QDateTime& AMoment, int32_t ACompteur)
{
    // The moment goes down to the second, and the counter separates copies made within the same
    // second: 0 adds nothing, 2 ends the name with "_2.xprofils".
    QString nom = AMoment.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (ACompteur > 0) nom += u'_' + QString::number(ACompteur);
    return nom + QStringLiteral(".xprofils");
}

// ---- lock result

QString TGestionnaireResultatVerrouillageFichierUTI::MessageEchec(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    const QString nom = info.fileName();
    // Existence is tested first because Qt also reports a missing file as not writable, and it
    // would then be announced as read-only.
    if (!info.exists()) return Format(LoadResString(SPasDeDroitsEcriture), {nom});
    if (!info.isWritable()) return Format(LoadResString(SFichierLectureSeule), {nom});
    return Format(LoadResString(SFichierEnCoursUtilisation), {nom});
}

void TGestionnaireResultatVerrouillageFichierUTI::ModeEchoue(TypeModeOuvertureFichier, TypeModeOuvertureFichier ASuivant)
{
    // A refused mode is passed over while another remains to be tried. With read-write then
    // read-only, a refusal of the first raises nothing; a refusal of the second has no successor
    // and throws the exception that OuvrirFichier turns into code 1.
    if (ASuivant != TypeModeOuvertureFichier::GOF_Aucun) return;
    const QString nom = FBase && FBase->Fichier() ? FBase->Fichier()->GetNomFichier() : QString();
    throw EExceptionVerrouillageFichier(MessageEchec(nom));
}

// ---- manager

TGestionBaseUtilisateurs::TGestionBaseUtilisateurs(IInformationApplication* AInformationApplication,
                                                   IInstanciateurBase* AInstanciateurBase,
                                                   TGestionnaireInvocateursMultiples* AInvocateurs,
                                                   IInterface* AFournisseurApplication, const QString& ADossier,
                                                   const QString& AFileName, uint8_t AOptions)
    : inherited(true), FInformationApplication(AInformationApplication), FInstanciateurBase(AInstanciateurBase),
      FOptions(AOptions), FInvocateurs(AInvocateurs), FFournisseurApplication(AFournisseurApplication),
      FHorloge([] { return QDateTime::currentDateTime(); })
{
    FNomFichier = AFileName;
    // With no folder the name is kept exactly as given. Otherwise it is made absolute, so later
    // changes of the current directory don't matter, and a name that is already absolute ignores
    // the folder.
    if (!AFileName.isEmpty() && !ADossier.isEmpty())
        FNomFichier = QFileInfo(QDir(ADossier).filePath(AFileName)).absoluteFilePath();
}

TGestionBaseUtilisateurs::~TGestionBaseUtilisateurs()
{
    LibererBase();
}

void TGestionBaseUtilisateurs::CreerBase()
{
    TBaseXi* xi = nullptr;
    TNetBase* net = nullptr;
    // The factory returns base types through the two references. The casts below are unchecked, so
    // it has to supply the UTI classes; the manager then owns both objects.
    FInstanciateurBase->CreerBase(0, xi, net);
    FBaseXi.reset(static_cast<TBaseXiUTI*>(xi));
    FNetBase.reset(static_cast<TNetBaseUTI*>(net));
    // Installed before any file is opened, since the observer is what turns the last refused mode
    // into an exception.
    FNetBase->SetObservateurModeOuverture(
        RefPtr<IObservateurModeOuverture>(NewObject<TGestionnaireResultatVerrouillageFichierUTI>(FNetBase.get())).Get());
    // Announced once both members are set, so that handlers find a complete pair.
    if (FInvocateurs)
        FInvocateurs->GetInvocateur<TEvenementCreationBaseUtilisateurs>()->Invoquer()(FBaseXi.get(), FNetBase.get());
    FBaseSecondaireCreee = false;
}

void TGestionBaseUtilisateurs::LibererBase()
{
    // Handlers run while the objects are still alive. They can also receive null pointers, because
    // LibererBase is called when there is no base as well, for instance on a first load from a
    // server.
    if (FInvocateurs) {
        TBaseXiUTI* xi = FBaseXi.get();
        TNetBaseUTI* net = FNetBase.get();
        FInvocateurs->GetInvocateur<TEvenementLiberationBaseUtilisateurs>()->Invoquer()(xi, net);
    }
    // The file is closed and the net base destroyed before the Xi base.
    if (FNetBase) {
        FNetBase->FermerFichier();
        FNetBase.reset();
    }
    FBaseXi.reset();
}

void TGestionBaseUtilisateurs::CreerBaseSecondaire(TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase)
{
    TBaseXi* xi = nullptr;
    TNetBase* net = nullptr;
    // The pair goes to the caller and isn't kept here; the manager only remembers that a secondary
    // base was requested.
    FInstanciateurBase->CreerBase(1, xi, net);
    ABaseXi = static_cast<TBaseXiUTI*>(xi);
    ANetBase = static_cast<TNetBaseUTI*>(net);
    FBaseSecondaireCreee = true;
}

TypeProduitVelloriaWorks TGestionBaseUtilisateurs::Produit() const
{
    return FInformationApplication ? FInformationApplication->GetProduit() : TypeProduitVelloriaWorks::PVW_MD;
}

void TGestionBaseUtilisateurs::Afficher(const QString& AMessage)
{
    MessageInformationSansTitre(AMessage);
}

// Returns 0 when the file was read, 1 when it is locked or inaccessible, 2 when it is damaged and
// may be replaced, 3 when it must be left untouched. AMessage carries the reason for anything but
// 0. Charger replaces a file on 2 alone, so returning 2 for a new case allows the user's file to
// be replaced.
uint8_t TGestionBaseUtilisateurs::OuvrirFichier(const QString& AFileName, bool AOptionOuverture,
                                                const TModeOuvertureFichierDynArray& AModes, QString& AMessage)
{
    const QString nom = QFileInfo(AFileName).fileName();
    const auto illisible = [&](const QString& ARaison) {
        AMessage = Format(LoadResString(SLectureBaseUtilisateursImpossible), {nom, ARaison});
    };
    // The header tells a damaged file from one that this program must not read (a later
    // version, another product): only the first may be replaced.
    if (const RefPtr<IListeNetFormatterClass> liste = FNetBase->GetListeNetFormatterClass()) {
        TypeClasseNetFormatter classe = nullptr;
        TypeVersion version;
        TypeProduitVelloriaWorks produit{};
        RefPtr<IGestionSecretChiffrementSymetrique> secret;
        // Status -2 becomes code 1, -1 becomes code 2, and 1 goes on to the version check. Any
        // other status becomes 3: the text shown is the same as for -1, but the file is kept.
        const int32_t statut = liste->LireVersionFichier(AOptionOuverture ? 2 : 1, AFileName, classe, version, produit, secret);
        if (statut == -2) {
            AMessage = TGestionnaireResultatVerrouillageFichierUTI::MessageEchec(AFileName);
            return 1;
        }
        if (statut == -1) {
            illisible(LoadResString(SFichierProfilsInvalide));
            return 2;
        }
        if (statut == 1) {
            // Only a strictly later file version is refused; an equal or earlier one goes on to be
            // read.
            if (TypeVersion(FNetBase->GetVersionEcriture(), 3) < TypeVersion(version, 3)) {
                AMessage = Format(LoadResString(SLectureBaseUtilisateursImpossible), {nom, MessageVersionSuperieure()});
                return 3;
            }
        } else {
            AMessage = Format(LoadResString(SLectureBaseUtilisateursImpossible), {nom, LoadResString(SFichierProfilsInvalide)});
            return 3;
        }
    }
    // The specific handlers come before std::exception, which would otherwise take their cases and
    // lose the distinction between the codes.
    try {
        RefPtr<IResultat> r;
        FNetBase->LireBaseDepuisFichiers(r, AFileName, AModes, nullptr, 0, 0, Produit(), AOptionOuverture);
        return 0;
    } catch (const EExceptionVerrouillageFichier& E) {
        AMessage = E.Message();
        return 1;
    } catch (const EExceptionRefusFichierUTI& E) {
        illisible(E.Message());
        return 3;
    } catch (const EExceptionAbandonLecture& E) {
        illisible(E.Message());
        return 3;
    } catch (EExceptionNet& E) {
        illisible(E.Message());
        // a refusal wrapped by the reading of the file leaves the file as it is, and says why
        const RefPtr<IResultat> r = E.GetResultat();
        // Recorded before returning, as Charger uses it to decide whether a code 2 deserves a
        // repair attempt.
        FCommandesEndommagees = EstCommandesEndommagees(r.Get());
        if (!EstRefusFichierUTI(r.Get())) return 2;
        // The refusal may sit deeper in the result tree, so its own message replaces the general
        // one set above. If there are several, the last one found is kept.
        for (const RefPtr<IResultat>& s : r->GetTousSousResultats())
            if (dynamic_cast<TErreurRefusFichierUTI*>(s.Get())) illisible(s->GetMessage());
        return 3;
    } catch (const std::exception& E) {
        illisible(TexteException(E));
        return 3;
    }
}

bool TGestionBaseUtilisateurs::Reparer(bool AOptionOuverture, const TModeOuvertureFichierDynArray& AModes)
{
    // The failed read may have left part of its data in the base, so the repair starts from a new
    // pair.
    LibererBase();
    CreerBase();
    // Set on the new base's file object, and only for this read; it is switched off below whether
    // the read succeeds or not.
    FNetBase->Fichier()->SetReparation(true);
    QString message;
    const bool lu = OuvrirFichier(FNomFichier, AOptionOuverture, AModes, message) == 0;
    FNetBase->Fichier()->SetReparation(false);
    if (!lu) {
        // Leaves an empty base ready for the caller, which goes on to create a replacement file.
        // The message of this second read is dropped, and Charger shows that of the first.
        LibererBase();
        CreerBase();
        return false;
    }
    Afficher(Format(LoadResString(SBaseReparee), {QFileInfo(FNomFichier).fileName(), FNetBase->Fichier()->CopieEndommagee()}));
    return true;
}

bool TGestionBaseUtilisateurs::CreerNouveauFichier(QString& AMessage, bool)
{
    // Bit 2 of OptionsOuverture selects shared read-write, otherwise the new file is opened
    // exclusively: options 3 give shared, options 1 exclusive.
    const TModeOuvertureFichierDynArray modes{(FNetBase->OptionsOuverture & 2) != 0
                                                  ? TypeModeOuvertureFichier::GOF_LectureEcriture
                                                  : TypeModeOuvertureFichier::GOF_LectureEcritureExclusive};
    try {
        FNetBase->CreerEtOuvrir(FNomFichier, modes, nullptr, 0, 0, Produit());
        return true;
    } catch (const EExceptionVerrouillageFichier& E) {
        AMessage = E.Message();
    } catch (const std::exception& E) {
        AMessage = Format(LoadResString(SLectureBaseUtilisateursImpossible), {FNomFichier, TexteException(E)});
    }
    return false;
}

bool TGestionBaseUtilisateurs::CopierSauvegarde(QString& AMessage)
{
    const QFileInfo source(FNomFichier);
    // Read once, so that all the names tried share one timestamp and differ only by the counter.
    const QDateTime moment = FHorloge();
    std::error_code erreur;
    for (int32_t compteur = 0; compteur < CompteurCopiesMax; ++compteur) {
        const QString copie = source.dir().filePath(NomCopieSauvegarde(moment, compteur));
        if (QFileInfo::exists(copie)) continue;
        // copy_options::none refuses an existing destination: a copy made meanwhile is kept
        if (!std::filesystem::copy_file(Chemin(FNomFichier), Chemin(copie), std::filesystem::copy_options::none, erreur)) {
            // Another copy took the name between the existence test and this call, so the next
            // counter is tried.
            if (erreur == std::errc::file_exists) continue;
            // The destination did not exist: what is there is the part written before the
            // failure, which must not pass for a backup.
            std::error_code ignoree;
            // Uses an error variable of its own: the reason for the failed copy must survive in
            // erreur for the message below.
            std::filesystem::remove(Chemin(copie), ignoree);
            break;
        }
        // A copy reported as successful is still compared with the source, because the caller
        // overwrites the original on the strength of this result.
        if (MemeContenu(FNomFichier, copie)) return true;
        std::filesystem::remove(Chemin(copie), erreur);
        AMessage = Format(LoadResString(SCopieSauvegardeImpossible), {source.fileName(), LoadResString(SCopieSauvegardeIncomplete)});
        return false;
    }
    // The system's French text where the error has a code of its own.
    QString raison = LoadResString(SCopieSauvegardeIncomplete);
    if (erreur) {
        const int32_t code = int32_t(WindowsErrorFromErrno(erreur.value()));
        // The error is translated to a Windows code and back. If it doesn't return to the same
        // value, the Windows code is only an approximation and its text could mislead, so the
        // general reason stays.
        const QString texte = ErrnoFromWindowsError(uint32_t(code)) == erreur.value() ? MessageSystemeErreurWindows(code) : QString();
        if (!texte.isEmpty()) raison = texte;
    }
    AMessage = Format(LoadResString(SCopieSauvegardeImpossible), {source.fileName(), raison});
    return false;
}

// Returns a ResultatsChargement value. A missing file is created, a readable one opened, a damaged
// one repaired or else backed up and replaced, and a locked or refused one left alone with Echec.
uint8_t TGestionBaseUtilisateurs::Charger(bool AEnregistrer, bool AOptionCreation, bool AOptionOuverture)
{
    using namespace ResultatsChargement;
    if (FNomFichier.isEmpty()) return SansFichier;
    // A base that already exists is reused, which lets a caller prepare one first.
    if (!FNetBase) CreerBase();
    QString message;
    uint8_t resultat;
    if (QFileInfo::exists(FNomFichier)) {
        TModeOuvertureFichierDynArray modes;
        // The order is the order of attempts: options 3 try read-write and then fall back to
        // read-only, options 1 or 2 allow just one of them.
        if ((FNetBase->OptionsOuverture & 1) != 0) modes << TypeModeOuvertureFichier::GOF_LectureEcriture;
        if ((FNetBase->OptionsOuverture & 2) != 0) modes << TypeModeOuvertureFichier::GOF_LectureSeule;
        // Cleared before each attempt, as OuvrirFichier sets it on one of its error paths only and
        // an old value could trigger a repair.
        FCommandesEndommagees = false;
        switch (OuvrirFichier(FNomFichier, AOptionOuverture, modes, message)) {
        case 0: resultat = Ouvert; break;
        case 2:
            if (FCommandesEndommagees && Reparer(AOptionOuverture, modes)) {
                resultat = Ouvert;
                break;
            }
            // Shows the reason before the file is replaced and empties message, so the display at
            // the end doesn't repeat it.
            if (!message.isEmpty()) Afficher(std::exchange(message, QString()));
            // replaced only once a whole copy of the old content is kept
            if (!CopierSauvegarde(message)) {
                resultat = Echec;
                break;
            }
            resultat = CreerNouveauFichier(message, AOptionCreation) ? Remplace : Echec;
            break;
        default: resultat = Echec; break;
        }
    } else {
        resultat = CreerNouveauFichier(message, AOptionCreation) ? Cree : CreationImpossible;
    }
    if (resultat == Ouvert || resultat == Remplace || resultat == Cree) {
        // A failed save changes the result but displays nothing; the caller learns of it from the
        // returned value alone.
        if (AEnregistrer && !EnregistrerSiPossible()) resultat = EnregistrementImpossible;
    } else if (!message.isEmpty()) {
        Afficher(message);
    }
    return resultat;
}

bool TGestionBaseUtilisateurs::EnregistrerSiPossible()
{
    // True also covers having nothing to save: no base, or a file last opened in a mode without
    // writing. False means that the save itself threw.
    if (!FNetBase) return true;
    if (!ModeEcriture(FNetBase->GetDernierModeOuverture())) return true;
    try {
        RefPtr<IResultat> r;
        FNetBase->Enregistrer(r, 0, 0, Produit(), nullptr, 1, 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TGestionBaseUtilisateurs::EcrireFlux(TStream* AFlux)
{
    EcrireFluxBaseUTI(FNetBase.get(), AFlux);
}

void TGestionBaseUtilisateurs::LireFlux(TStream* AFlux)
{
    LireFluxBaseUTI(FNetBase.get(), AFlux);
}

RefPtr<IResultat> TGestionBaseUtilisateurs::ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService, const TGUID& AIdCible)
{
    return ChargerDepuisServeur(AService, []() -> RefPtr<IInterlocuteur> { return {}; }, AIdCible);
}

RefPtr<IResultat> TGestionBaseUtilisateurs::ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService,
                                                                 const std::function<RefPtr<IInterlocuteur>()>& ACible)
{
    // An empty TGUID is passed on, and is used if ACible returns no target.
    return ChargerDepuisServeur(AService, ACible, TGUID());
}

RefPtr<IResultat> TGestionBaseUtilisateurs::ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService,
                                                                 const std::function<RefPtr<IInterlocuteur>()>& ACible,
                                                                 const TGUID& AIdCible)
{
    // The current base is dropped before the request, so it isn't available again if the server
    // load fails.
    LibererBase();
    RefPtr<IResultat> r;
    try {
        CreerBase();
        FNetBase->VerrouillerMiseAJour();
        TGUID id = AIdCible;
        RefPtr<ICallbackFinFabricationFlux> callback;
        // A target supplies its own identifier, which takes precedence over AIdCible, and a
        // callback that notifies it when the stream has been built. Without a target, AIdCible is
        // used and the callback stays null.
        if (const RefPtr<IInterlocuteur> cible = ACible()) {
            id = cible->GetIdentifiant();
            callback = RefPtr<ICallbackFinFabricationFlux>(
                NewObject<TCallbackFinFabricationFluxNetBase>(Interroger<INotificationFinTraitementServeur>(cible).Get()));
        }
        r = ChargerBaseUtilisateursServeur(FNetBase.get(), AService, id, callback.Get());
    } catch (...) {
        // no empty base that looks loaded
        LibererBase();
        throw;
    }
    // An error returned as a result is handled like an exception: no base remains. A null result
    // counts as success.
    if (r && r->EstErreur()) LibererBase();
    return r;
}

bool TGestionBaseUtilisateurs::RemplacerFichier(const QString& AFileName)
{
    LibererBase();
    CreerBase();
    QString message;
    // Starts as a refusal, so an exception thrown before the assignment can't look like a
    // successful opening.
    uint8_t ouverture = 3;
    std::exception_ptr exception;
    QString erreurCopie;
    try {
        ouverture = OuvrirFichier(AFileName, true, {TypeModeOuvertureFichier::GOF_LectureEcritureExclusive}, message);
        // The base read takes the manager's file name by a copy of itself. The file there is
        // not deleted first: it is replaced only once the copy is complete, so a copy that fails
        // leaves it as it was.
        if (ouverture == 0) {
            RefPtr<IResultat> copie;
            FNetBase->EnregistrerCopieSous(copie, FNomFichier, 2, false, false, 0.0);
            if (copie && copie->EstErreur()) erreurCopie = copie->GetMessage();
        }
    } catch (...) {
        // Held back rather than let through, because the manager must first return to its own
        // file; it is rethrown after the reload.
        exception = std::current_exception();
    }
    // Releases the file just read, which was open in exclusive mode, and starts a new base for the
    // manager's own file.
    LibererBase();
    CreerBase();
    // Ouvert alone is accepted. Cree or Remplace would mean that Charger had to make a new file,
    // so the expected content isn't there.
    const bool relu = Charger(false, false, false) == ResultatsChargement::Ouvert;
    // An exception may leave ouverture at 3 with an empty message, so this throw is reserved for
    // refusals that OuvrirFichier explained. A failed reload is reported next and takes priority
    // over a held exception or a copy error.
    if (!exception && ouverture != 0) throw Exception(message);
    if (!relu) throw Exception(LoadResString(SErreurRelecture));
    if (exception) std::rethrow_exception(exception);
    // a refused or failed copy leaves the file as it was: the replacement did not happen
    if (!erreurCopie.isEmpty()) throw Exception(erreurCopie);
    return true;
}

bool TGestionBaseUtilisateurs::FusionnerFichier(const QString& AFileName)
{
    // The whole file is read into memory and the inner scope closes it before the merge begins.
    QByteArray octets;
    {
        TFileStream f(AFileName, ModesFichier::fmOpenRead);
        octets.resize(qsizetype(f.GetSize()));
        f.ReadBuffer(octets.data(), octets.size());
    }
    uint32_t gc = 0, gm = 0, uc = 0, um = 0;
    // Needs a base created beforehand. The merge may create and update records; its four counters
    // are required by the call but not passed on to the caller.
    const RefPtr<IResultat> r = FBaseXi->Service<IServiceImportBaseUtilisateurs>()->FusionnerDonnees(
        octets, TypeGenresClientMetier{TypeGenreClientMetier::GCM_OKT, TypeGenreClientMetier::GCM_VIESCOLAIRE},
        TypeOptionsRecuperation{TypeOptionRecuperation::OR_Creer, TypeOptionRecuperation::OR_MettreAJour,
                                TypeOptionRecuperation::OR_UtilisateurOrphelin},
        gc, gm, uc, um);
    // No result at all counts as success, as in ChargerDepuisServeur.
    return !r || !r->EstErreur();
}

TStream* TGestionBaseUtilisateurs::GetFluxFichier()
{
    // Each level may be absent, which gives null. The stream comes from the current base's file,
    // so it has to be requested again once LibererBase has run.
    if (!FNetBase || !FNetBase->Fichier()) return nullptr;
    TFichierReseau* f = FNetBase->Fichier()->GetFichierReseau();
    return f ? f->GetFlux() : nullptr;
}
