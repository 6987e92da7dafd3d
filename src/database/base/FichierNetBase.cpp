/*
 * Reads, saves and extends the single file behind a base, swapping FFichier for an in-memory
 * stream while a formatter works and putting the real file back afterwards. A read picks a
 * formatter class, then takes header, items and commands in that order, gathering problems as
 * sub-results of one context error; an empty result means success. A full save builds all the
 * bytes in memory and then replaces the file's content, while later modifications are appended as
 * framed batches. The position of an incomplete last block, found by a read, is shared state: the
 * next append cuts the file there, and a full save resets it. Failed physical writes can be
 * retried once after the file is checked and, if need be, reopened.
 */
#include "database/base/FichierNetBase.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/File.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

// The slots of these texts are filled from the argument lists given to Format further down, so a
// changed text must keep the number and order of its slots. In SCopieImpossible, for example, the
// source name comes first and the destination second.
VW_RESOURCESTRING(SFichierInexistant, "Le fichier %s n'existe pas");
VW_RESOURCESTRING(SOuvertureImpossible, "Impossible d'ouvrir le fichier %s");
VW_RESOURCESTRING(SCopieImpossible, "Impossible de copier le fichier %s en %s");
VW_RESOURCESTRING(SFichierOuvertInvalide, "Fichier ouvert invalide");
VW_RESOURCESTRING(SReouvertureImpossible, "RéOuverture fichier impossible");
VW_RESOURCESTRING(SErreurFlush, "Erreur Flush");
VW_RESOURCESTRING(SContexteLecture, "TNetFichier.Lire : Erreur de lecture %s");
VW_RESOURCESTRING(SFormatInconnu, "TNetFichier.Lire : Format de fichier inconnu");
VW_RESOURCESTRING(SErreurLectureDonnees, "Erreur de lecture donnees");
VW_RESOURCESTRING(SErreurLectureDe, "%s : Erreur de lecture");
VW_RESOURCESTRING(SContexteEcriture, "TNetFichier.Ecrire : Erreur sur écriture %s");
VW_RESOURCESTRING(SAucuneClasseEcriture, "TNetFichier.Ecrire : Aucune classe d'écriture trouvée");
VW_RESOURCESTRING(SErreurEcritureDe, "%s : Erreur d'écriture");
VW_RESOURCESTRING(STailleEcriteInvalide, "Taille écrite non valide");
VW_RESOURCESTRING(SErreurEcritureCommandes, "TNetFichier.EcrireCommandes : Erreur sur écriture commandes %s");
VW_RESOURCESTRING(SCommandeIncompleteIgnoree, "%s : dernier bloc de commandes incomplet ignoré (position %d)");
VW_RESOURCESTRING(SSuiteMiseDeCote, "%s : fichier endommagé à la position %d ; les lots de commandes qui précèdent sont gardés, la suite (%d octets) est mise de côté dans %s");
VW_RESOURCESTRING(SReparationImpossible, "Réparation impossible : %s");
VW_RESOURCESTRING(SReparationLectureSeule, "le fichier est ouvert en lecture seule");

namespace {

// Bounds the memory used by a copy and the size of one write. A stream of 2621440 bytes goes
// through as 1048576, 1048576 and 524288.
constexpr int64_t TailleMorceauCopie = 1048576;

RefPtr<IResultat> Erreur(const QString& AMessage)
{
    return RefPtr<IResultat>(NewObject<TErreur>(AMessage));
}

void Ajouter(IResultat* AParent, IResultat* AEnfant)
{
    // Either side may be null, so callers can pass the result of a step straight in: a step that
    // succeeded returns an empty result and adds nothing.
    if (AParent && AEnfant) AParent->AjouterSousResultat(AEnfant);
}

// AMessage with ASous below it.
RefPtr<IResultat> Sous(const QString& AMessage, IResultat* ASous)
{
    RefPtr<IResultat> r = Erreur(AMessage);
    Ajouter(r.Get(), ASous);
    return r;
}

// The name with its extension (the part of its file name from the last dot) replaced.
QString ChangerExtension(const QString& ANom, const QString& AExtension)
{
    // Both separators count, so a dot in a folder name is not taken for an extension: with ".x",
    // "/a.b/base" has its last dot at 2 and its last slash at 4, and becomes "/a.b/base.x".
    // Without dot or separator both are -1 and the extension is simply appended.
    const qsizetype barre = std::max(ANom.lastIndexOf(QLatin1Char('/')), ANom.lastIndexOf(QLatin1Char('\\')));
    const qsizetype point = ANom.lastIndexOf(QLatin1Char('.'));
    return (point > barre ? ANom.left(point) : ANom) + AExtension;
}

QString ExtensionDe(const QString& ANom)
{
    const qsizetype barre = std::max(ANom.lastIndexOf(QLatin1Char('/')), ANom.lastIndexOf(QLatin1Char('\\')));
    const qsizetype point = ANom.lastIndexOf(QLatin1Char('.'));
    // The dot is part of the extension returned, "/d/base.abc" giving ".abc". ChangerExtension
    // relies on this, since it adds no dot itself.
    return point > barre ? ANom.mid(point) : QString();
}

bool EtatActif(INetBaseFichier* ABase, int32_t AEtat)
{
    // AEtat is a bit number, not a mask: 3 tests the bit of value 8. A null base has no active
    // state, which lets callers skip their own check.
    return ABase && (ABase->GetEtats() & (1u << AEtat));
}

// The bytes copied, in pieces of 1 MiB; raises "Taille écrite non valide" on a short copy.
template <class E>
void CopierFlux(TStream* ASource, TStream* ADestination)
{
    QByteArray morceau;
    // The copy starts at the source's current position, not at its beginning, so callers rewind
    // first. An exhausted or empty source writes nothing and raises nothing.
    for (int64_t reste = ASource->GetSize() - ASource->GetPosition(); reste > 0;) {
        const int64_t n = std::min(reste, TailleMorceauCopie);
        morceau.resize(qsizetype(n));
        if (ASource->Read(morceau.data(), n) != n || ADestination->Write(morceau.constData(), n) != n)
            throw E(LoadResString(STailleEcriteInvalide));
        reste -= n;
    }
}

} // namespace

bool EstCommandesEndommagees(IResultat* AResultat)
{
    if (!AResultat) return false;
    if (dynamic_cast<TErreurCommandesEndommagees*>(AResultat)) return true;
    // The descendants have to be searched because Lire hangs the damage error below its own
    // context error before throwing; the root alone would not reveal it.
    for (const RefPtr<IResultat>& r : AResultat->GetTousSousResultats())
        if (dynamic_cast<TErreurCommandesEndommagees*>(r.Get())) return true;
    return false;
}

// Without a base FListe stays null: Lire then fails with the unknown format error and a save
// reports that no writing class was found.
TFichierNetBase::TFichierNetBase(INetBaseFichier* ANetBase, const QString& AExtension)
    : inherited(false), FExtension(AExtension), FNetBase(ANetBase)
{
    if (FNetBase) {
        FListe = FNetBase->GetListeNetFormatterClass();
        FContexte = FNetBase->GetContexteSerialisation();
    }
}

TFichierNetBase::~TFichierNetBase()
{
    // The items are not owned and may outlive the file, so their subscriptions are dropped here;
    // otherwise the later destruction of an item would call back into a freed object.
    for (TCustomNetDonnee* d : FNetDonnees)
        d->SurSuppression()->Desabonner(TOnDeleteCustomNetDonnee::De<&TFichierNetBase::SurSuppressionNetDonnee>(this));
    FreeAndNil(FFormateurLecture);
    FreeAndNil(FFormateurEcriture);
    FreeAndNil(FFichier);
    FExtension.clear();
}

// ---- Partial send

void TFichierNetBase::ActiverEnvoiPartiel()
{
    // Acts on the items now in the list and leaves FEnvoiPartiel alone; SetEnvoiPartiel is what
    // keeps the flag and the items in step.
    for (TCustomNetDonnee* d : FNetDonnees) d->SetEnvoiPartiel(true);
}

void TFichierNetBase::DesactiverEnvoiPartiel()
{
    for (TCustomNetDonnee* d : FNetDonnees) d->SetEnvoiPartiel(false);
}

void TFichierNetBase::SetEnvoiPartiel(bool AValeur)
{
    if (AValeur == FEnvoiPartiel) return;
    FEnvoiPartiel = AValeur;
    if (AValeur)
        ActiverEnvoiPartiel();
    else
        DesactiverEnvoiPartiel();
}

// ---- Naming

void TFichierNetBase::SetExtension(const QString& AExtension)
{
    FExtension = AExtension;
    // Only the stored name changes; a file already on disk is not renamed.
    if (!FNomFichier.isEmpty()) FNomFichier = ChangerExtension(FNomFichier, FExtension);
}

// With FExtension ".x" and the name "/d/base.y", AExtensionDuNom true adopts ".y" and keeps
// "/d/base.y", while false stores "/d/base.x". A name without extension gets the current one in
// both cases, and an empty name is ignored.
void TFichierNetBase::SetNomFichier(const QString& ANom, bool AExtensionDuNom)
{
    if (ANom.isEmpty()) return;
    if (AExtensionDuNom) {
        const QString e = ExtensionDe(ANom);
        if (!e.isEmpty()) FExtension = e;
    }
    FNomFichier = ChangerExtension(ANom, FExtension);
}

// ---- File handling

bool TFichierNetBase::EstOuvert()
{
    // Stricter than a non-null FFichier: the object can still be there while its file is no longer
    // accessible. VerifierOuvert exists for that case.
    return FFichier && FFichier->FichierAccessible();
}

bool TFichierNetBase::Existe()
{
    return !FNomFichier.isEmpty() && QFileInfo::exists(FNomFichier);
}

bool TFichierNetBase::Supprimer()
{
    if (Existe()) QFile::remove(FNomFichier);
    // Success means that the file is absent afterwards, so deleting one that never existed also
    // returns true.
    return !Existe();
}

void TFichierNetBase::SetFichierReseau(TFichierReseau* AFichier)
{
    // Takes ownership of AFichier and frees the previous object, except when both are the same,
    // which would leave FFichier dangling. EchangerFichierReseau instead hands the previous object
    // back to its caller.
    if (AFichier != FFichier) FreeObject(FFichier);
    FFichier = AFichier;
}

RefPtr<IResultat> TFichierNetBase::Creer(TypeModeOuvertureFichier AMode)
{
    // The current file is closed before the attempt, so after a failed creation no file is open.
    Fermer();
    try {
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(FNomFichier, int32_t(AMode), true, true, false));
        // The unique_ptr still owns the new file here: if validation throws, it is freed and
        // FFichier is not touched.
        f->Valider();
        FFichier = f.release();
    } catch (...) {
        return Erreur(Format(LoadResString(SImpossibleCreerFichier), {FNomFichier}));
    }
    return {};
}

RefPtr<IResultat> TFichierNetBase::Ouvrir(TypeModeOuvertureFichier AMode, bool AInsister)
{
    // A file object already held counts as success, whatever AMode asks for; to change the mode,
    // call Fermer first.
    if (FFichier) return {};
    if (!Existe()) return Erreur(Format(LoadResString(SFichierInexistant), {FNomFichier}));
    try {
        FFichier = TFichierReseau::CreateFichier(FNomFichier, int32_t(AMode), false, false, AInsister);
    } catch (const Exception& e) {
        return Sous(Format(LoadResString(SOuvertureImpossible), {FNomFichier}), Erreur(e.Message()).Get());
    } catch (...) {
        return Erreur(Format(LoadResString(SOuvertureImpossible), {FNomFichier}));
    }
    return {};
}

void TFichierNetBase::Fermer()
{
    FreeAndNil(FFichier);
}

void TFichierNetBase::VerifierOuvert(bool ARouvrir)
{
    if (EstOuvert()) return;
    if (!ARouvrir) throw EExceptionEcritureFichier(LoadResString(SFichierOuvertInvalide));
    // The inaccessible object must go first, because Ouvrir returns at once while FFichier is set
    // and nothing would be reopened.
    FreeAndNil(FFichier);
    // Reopens in the mode last used by the base, or in read-write mode when there is no base.
    const RefPtr<IResultat> r = Ouvrir(FNetBase ? FNetBase->GetDernierModeOuverture() : TypeModeOuvertureFichier::GOF_LectureEcriture, false);
    if (r) throw EExceptionEcritureFichier(Sous(LoadResString(SReouvertureImpossible), r.Get()).Get());
}

void TFichierNetBase::Vider()
{
    FEcrituresNonVidees = false;
    // A stream that is not backed by a file has nothing to sync and passes silently.
    if (TFluxFichierPartage* f = FFichier ? FFichier->GetFluxFichier() : nullptr)
        if (!f->Fichier()->Sync()) throw EExceptionEcritureFichierPhysique(LoadResString(SErreurFlush));
}

int64_t TFichierNetBase::GetTaille()
{
    // The open stream is asked first; otherwise the size comes from the disk, and is 0 when the
    // file does not exist.
    if (FFichier) return FFichier->GetFlux()->GetSize();
    return QFileInfo(FNomFichier).size();
}

int32_t TFichierNetBase::GetInfoClasseEcriture()
{
    const TypeClasseNetFormatter c = FListe ? FListe->GetClasseEcriture() : nullptr;
    return c ? c->GetInfoClasse() : 0;
}

RefPtr<IResultat> TFichierNetBase::PreparerDestination(const QString& ANom)
{
    // A destination that does not exist yet has nothing to check. An existing one is opened for
    // reading and writing as a trial and closed again on leaving the block, so a refusal shows up
    // before the copy starts.
    if (!QFileInfo::exists(ANom)) return {};
    try {
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(
            ANom, int32_t(TypeModeOuvertureFichier::GOF_LectureEcriture), false, true, false));
        f->Valider();
    } catch (...) {
        return Erreur(Format(LoadResString(SCopieImpossible), {FNomFichier, ANom}));
    }
    return {};
}

RefPtr<IResultat> TFichierNetBase::Copier(const QString& ADestination, bool ADepuisDisque)
{
    try {
        if (ADepuisDisque) {
            if (Existe() && TFile::DoCopy(FNomFichier, ADestination, true)) return {};
        } else if (FFichier && FFichier->GetFlux()) {
            // Copying goes through the open stream and may move it, so the position is kept and
            // restored for whoever is using the file.
            const int64_t position = FFichier->GetFlux()->GetPosition();
            std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateCopie(
                FFichier, ADestination, int32_t(TypeModeOuvertureFichier::GOF_LectureEcriture), true, true, false));
            FFichier->GetFlux()->SetPosition(position);
            return {};
        }
    } catch (...) {
    }
    // Reached by each kind of failure: a missing source, a refused disk copy, no open file, or an
    // exception swallowed above.
    return Erreur(Format(LoadResString(SCopieImpossible), {FNomFichier, ADestination}));
}

// A file that was not open is opened read-only for the duration of the copy and closed on both the
// normal and the failing path; one that was already open stays open.
void TFichierNetBase::EcrireDans(IFormatter* ADestination, bool AEnBloc)
{
    const bool ouvert = FFichier != nullptr;
    if (!ouvert)
        if (const RefPtr<IResultat> r = Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, true))
            throw EExceptionLectureFichier(r.Get());
    try {
        // An already open file may have been replaced on disk by a save since it was opened; this
        // must come before GetFlux so that the current content is the one copied.
        if (ouvert) FFichier->SuivreRemplacement();
        TStream* flux = FFichier->GetFlux();
        if (AEnBloc) {
            // Block mode hands the whole stream to the destination at once, which only an
            // IBinaryFormatter can take; another kind of destination is an error.
            const RefPtr<IBinaryFormatter> b = Interroger<IBinaryFormatter>(ADestination);
            if (!b) throw EExceptionEcritureFichier(LoadResString(STailleEcriteInvalide));
            b->EcrireFlux(flux);
        } else {
            flux->SetPosition(0);
            CopierFlux<EExceptionEcritureFichier>(flux, ADestination->GetFlux());
        }
    } catch (...) {
        if (!ouvert) Fermer();
        throw;
    }
    if (!ouvert) Fermer();
}

bool TFichierNetBase::Archiver(IEcrivainArchive* AArchive, ITransformateurArchive* ATransformateur, uint8_t AMode,
                               double AValeur, const QString& ANom)
{
    if (!Existe() || !EstOuvert() || !AArchive) return false;
    TStream* flux = FFichier->GetFlux();
    const QString nom = ANom.isEmpty() ? QFileInfo(FNomFichier).fileName() : ANom;
    TypeInformationsArchiveStream informations;
    const int64_t position = flux->GetPosition();
    // The transformer is used when it claims the mode or when AValeur is non-zero; otherwise the
    // stored bytes go in as they are, with the file's modification time. Both branches bring the
    // stream back to where it was.
    if (ATransformateur && (ATransformateur->TransformerMode(AMode) || AValeur != 0.0)) {
        flux->SetPosition(0);
        const std::unique_ptr<TStream> transforme = ATransformateur->Transformer(flux, AMode, AValeur);
        flux->SetPosition(position);
        if (transforme) {
            transforme->SetPosition(0);
            AArchive->AjouterFlux(transforme.get(), nom, informations);
        }
    } else if (FFichier->GetFluxFichier()) {
        informations.SetDerniereModificationDuFichier(FNomFichier);
        flux->SetPosition(0);
        AArchive->AjouterFlux(flux, nom, informations);
        flux->SetPosition(position);
    }
    return true;
}

// ---- Items

int32_t TFichierNetBase::AjouterNetDonnee(TCustomNetDonnee* ADonnee)
{
    // An item is listed once: adding it again returns its existing index and does not subscribe a
    // second time, so one unsubscription is enough later.
    for (size_t i = 0; i < FNetDonnees.size(); ++i)
        if (FNetDonnees[i] == ADonnee) return int32_t(i);
    FNetDonnees.push_back(ADonnee);
    ADonnee->SurSuppression()->Abonner(TOnDeleteCustomNetDonnee::De<&TFichierNetBase::SurSuppressionNetDonnee>(this), false);
    return int32_t(FNetDonnees.size() - 1);
}

void TFichierNetBase::RetirerNetDonnee(TCustomNetDonnee* ADonnee)
{
    // An item that is not in the list has no subscription from this file, so there is nothing to
    // undo.
    if (std::erase(FNetDonnees, ADonnee) == 0) return;
    ADonnee->SurSuppression()->Desabonner(TOnDeleteCustomNetDonnee::De<&TFichierNetBase::SurSuppressionNetDonnee>(this));
}

void TFichierNetBase::SurSuppressionNetDonnee(TCustomNetDonnee* ADonnee)
{
    // The item is being destroyed and its event goes with it, so unlike RetirerNetDonnee this does
    // not unsubscribe.
    std::erase(FNetDonnees, ADonnee);
}

TCustomNetDonnee* TFichierNetBase::EchangerNetDonnees(const QString& ANom1, const QString& ANom2)
{
    const auto chercher = [&](const QString& ANom) {
        return std::find_if(FNetDonnees.begin(), FNetDonnees.end(), [&](TCustomNetDonnee* d) { return d->Nom() == ANom; });
    };
    const auto a = chercher(ANom1);
    const auto b = chercher(ANom2);
    if (a == FNetDonnees.end() || b == FNetDonnees.end()) return nullptr;
    TCustomNetDonnee* premier = *a;
    // Only the order changes, and with it the order in which EcrireNetDonnees writes the items.
    // The pointer was taken before the swap, so the caller gets the item named ANom1; if either
    // name is missing, nothing moves and null is returned.
    std::iter_swap(a, b);
    return premier;
}

// ---- Reading

RefPtr<IResultat> TFichierNetBase::LireEnteteFichier(uint8_t AMode)
{
    RefPtr<IResultat> r = FFormateurLecture->LireEntete(AMode);
    // The base is notified even when the header came back with an error result; only an exception
    // prevents it.
    if (FNetBase) FNetBase->NotifierFinLectureParametres();
    return r;
}

void TFichierNetBase::LireNetDonnees(TNetFormatter* AFormateur, IResultat* AResultat, QStringList* AClassesTables,
                                     IProgression* AProgression)
{
    while (AFormateur->NetDonneeSuivante()) {
        TCustomNetDonnee* donnee = nullptr;
        const RefPtr<IResultat> r = AFormateur->LireNetDonnee(donnee);
        if (donnee && AClassesTables) {
            const QString classe = donnee->GetNomClasseTable();
            if (!classe.isEmpty()) AClassesTables->append(classe);
        }
        // An item's error is recorded and the loop goes on, so one bad item does not hide those
        // after it.
        if (r) Ajouter(AResultat, Sous(LoadResString(SErreurLectureDonnees), r.Get()).Get());
        if (AProgression) AProgression->Avancer(1);
    }
}

void TFichierNetBase::LireCommandes(TNetFormatter* AFormateur, IResultat* AResultat)
{
    bool premiere = true;
    while (AFormateur->CommandeSuivante()) {
        // Done once, before the first command is applied, and only if the file holds at least one.
        // A file older than the current writing version is refused here unless the base accepts
        // commands on conversion, so a refusal leaves no command half replayed.
        if (premiere && FNetBase) {
            premiere = false;
            const TypeVersion ecriture(FNetBase->GetVersionEcriture(), 3);
            if (FNetBase->GetVersionFichier() < ecriture && !FNetBase->AccepteCommandesSurConversion())
                throw EExceptionLectureCommandesSurConversion(AResultat);
            FNetBase->EntrerEtat(EtatsNetBase::RejeuCommandes);
        }
        TCommandeModification* commande = nullptr;
        AFormateur->LireCommande(commande);
        // The command belongs to this loop and is freed after each turn, also when applying it
        // throws.
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> garde(commande);
        // commands of a file are never live: their notifications are not delivered
        if (commande && commande->Cible()) Ajouter(AResultat, commande->Appliquer().Get());
    }
    if (auto* f = dynamic_cast<TNetDatabaseFormatter*>(AFormateur))
        if (f->PositionCommandeIncomplete() >= 0) {
            // Kept for the next append: with an incomplete block at 5000 in a file of 5120 bytes,
            // EcrireOctetsCommandes cuts the last 120 bytes before writing. The read itself still
            // succeeds, with a note in its result.
            FPositionCommandeIncomplete = f->PositionCommandeIncomplete();
            Ajouter(AResultat, Erreur(Format(LoadResString(SCommandeIncompleteIgnoree),
                                             {FNomFichier, int64_t(FPositionCommandeIncomplete)})).Get());
        }
}

RefPtr<IResultat> TFichierNetBase::Lire(uint8_t AMode, QStringList* AClassesTables, IProgression* AProgression)
{
    const RefPtr<IResultat> resultat = Erreur(Format(LoadResString(SContexteLecture), {FNomFichier}));
    // A position left from an earlier read would make the next append cut the file at the wrong
    // place.
    FPositionCommandeIncomplete = -1;
    FCopieEndommagee.clear();
    // The formatters read value by value: they read a copy of the file in memory.
    TFichierReseau* garde = FFichier;
    std::unique_ptr<TBytesStream, FreeObjectDeleter> copie;
    // Restores the state on each way out, exceptions included. It is declared after copie, so it
    // is destroyed first: the temporary file object goes before the memory stream it reads from.
    struct TFin
    {
        TFichierNetBase* F;
        TFichierReseau* Garde;
        ~TFin()
        {
            if (F->FNetBase) F->FNetBase->SetTranslateurNomNetDonnee(nullptr);
            FreeAndNil(F->FFormateurLecture);
            if (F->FFichier != Garde) {
                FreeObject(F->FFichier);
                F->FFichier = Garde;
            }
        }
    } fin{this, garde};
    try {
        if (TFluxFichierPartage* flux = FFichier ? FFichier->GetFluxFichier() : nullptr) {
            // a sharer reads what the last save left, not the file that save replaced
            FFichier->SuivreRemplacement();
            QByteArray octets(qsizetype(std::max<int64_t>(flux->GetSize(), 0)), Qt::Uninitialized);
            flux->SetPosition(0);
            // Trimmed to what was really read, so a short read leaves no uninitialized bytes for
            // the formatters.
            octets.resize(qsizetype(flux->Read(octets.data(), octets.size())));
            copie.reset(NewObject<TBytesStream>(octets));
            // From here until the end of the read FFichier is the memory copy; the real file is
            // reached through garde.
            FFichier = NewObject<TFichierReseau>(copie.get(), false);
        }
        const TypeClasseNetFormatter classe = FListe ? FListe->FormatterPourFichier(this) : nullptr;
        if (!classe) throw EExceptionFormatFichierInconnu(LoadResString(SFormatInconnu));
        if (EtatActif(FNetBase, EtatsNetBase::LectureFlux)) FNetBase->SetProduitFichier(classe->ProduitFichier());
        FreeAndNil(FFormateurLecture);
        FFormateurLecture = classe->Creer(this, FListe->GetFournisseurSecret().Get());
        FFormateurLecture->SetContexteSerialisation(FContexte.Get());
        // the bytes read are the file's whole: a copy of it made here or by the base's reader
        TFichierReseau* reel = copie ? garde : FFichierEnPlace;
        if (auto* f = dynamic_cast<TNetDatabaseFormatter*>(FFormateurLecture); f && reel) f->SetFinAvecLeFlux(true);
        // Choosing the class may have read from the stream, so the header is read from an explicit
        // rewind.
        FFormateurLecture->GetFlux()->SetPosition(0);
        // The translator is installed except during a stream read that is not a complete one; TFin
        // removes it again in all cases.
        if (FNetBase && !(EtatActif(FNetBase, EtatsNetBase::LectureFlux) && !EtatActif(FNetBase, EtatsNetBase::LectureFluxComplet)))
            FNetBase->SetTranslateurNomNetDonnee(FFormateurLecture);

        // The order is that of the file: each phase continues from where the previous one left the
        // stream.
        Ajouter(resultat.Get(), LireEnteteFichier(AMode).Get());
        if (AProgression && EtatActif(FNetBase, EtatsNetBase::LectureFlux))
            AProgression->SetValeurMax(FNetBase->GetNombreNetDonnees() + 1);
        LireNetDonnees(FFormateurLecture, resultat.Get(), AClassesTables, AProgression);
        LireCommandes(FFormateurLecture, resultat.Get());
        if (auto* f = dynamic_cast<TNetDatabaseFormatter*>(FFormateurLecture); f && f->PositionEndommagee() >= 0) {
            // Repair needs both the option and a real file to cut. Without either, the damage
            // error is thrown and ends up in the EExceptionNet or Exception handler below, under
            // the context error.
            if (!FReparation || !reel)
                throw EExceptionLectureStream(RefPtr<IErreur>(NewObject<TErreurCommandesEndommagees>(f->MessageEndommage())).Get());
            TStream* lu = FFichier->GetFlux();
            // The whole content is read again from the memory copy, whose offsets are those of the
            // real file, so PositionEndommagee applies to both.
            QByteArray octets(qsizetype(lu->GetSize()), Qt::Uninitialized);
            lu->SetPosition(0);
            octets.resize(qsizetype(lu->Read(octets.data(), octets.size())));
            MettreDeCoteSuite(reel, octets, f->PositionEndommagee(), f->MessageEndommage(), resultat.Get());
        }
    } catch (const EExceptionLectureConflitCommandeCreationArticleInitial&) {
        throw;
    } catch (const EExceptionLectureCommandesSurConversion&) {
        throw;
    } catch (const EExceptionAbandonLecture&) {
        throw;
    } catch (const EExceptionFichierManquant&) {
        throw;
    } catch (EExceptionFormatFichierInconnu& e) {
        Ajouter(resultat.Get(), e.GetResultat().Get());
        throw EExceptionFormatFichierInconnu(resultat.Get());
    } catch (EExceptionNet& e) {
        Ajouter(resultat.Get(), e.GetResultat().Get());
        throw EExceptionLectureFichier(resultat.Get());
    } catch (const Exception& e) {
        Ajouter(resultat.Get(), Erreur(e.Message()).Get());
        throw EExceptionLectureFichier(resultat.Get());
    }
    // The context error is built at the start in any case, but is returned only if something was
    // added below it.
    return resultat->GetNbSousResultats() > 0 ? resultat : RefPtr<IResultat>();
}

void TFichierNetBase::MettreDeCoteSuite(TFichierReseau* AFichier, const QByteArray& AOctets, int64_t APosition,
                                        const QString& AMessage, IResultat* AResultat)
{
    // Does not return. It rebuilds the damage error with the reason below it, so
    // EstCommandesEndommagees still recognizes a failed repair.
    const auto impossible = [&](const QString& ARaison) {
        const RefPtr<IResultat> r(NewObject<TErreurCommandesEndommagees>(AMessage));
        Ajouter(r.Get(), Erreur(Format(LoadResString(SReparationImpossible), {ARaison})).Get());
        throw EExceptionLectureStream(r.Get());
    };
    TFluxFichierPartage* flux = AFichier ? AFichier->GetFluxFichier() : nullptr;
    if (!flux || !flux->Fichier()->CanWrite()) impossible(LoadResString(SReparationLectureSeule));
    // the dropped tail is kept whole on the medium before the file is cut
    const QString base = FNomFichier + QStringLiteral(".endommage-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nom = base;
    // If the dated name is taken, "-2" is added, then "-3", until a free name is found; an earlier
    // copy is not overwritten.
    for (int32_t i = 2; QFileInfo::exists(nom); ++i) nom = base + QLatin1Char('-') + QString::number(i);
    QFile copie(nom);
    const QByteArray suite = AOctets.mid(qsizetype(APosition));
    // The tail must be on the medium before SetSize cuts it from the file. If a step fails here,
    // the partial copy is removed and the damaged file keeps its full length.
    if (!copie.open(QIODevice::WriteOnly | QIODevice::NewOnly) || copie.write(suite) != suite.size() || !copie.flush()
        || ::fsync(copie.handle()) != 0) {
        copie.remove();
        impossible(copie.errorString());
    }
    copie.close();
    // With 5000 bytes and damage at 4200, the copy holds the last 800 and the file is cut to its
    // first 4200, ready for further appends.
    flux->SetSize(APosition);
    if (!flux->Fichier()->Sync()) impossible(LoadResString(SErreurFlush));
    FCopieEndommagee = nom;
    Ajouter(AResultat, Erreur(Format(LoadResString(SSuiteMiseDeCote), {FNomFichier, APosition, int64_t(suite.size()), nom})).Get());
}

// ---- Writing

RefPtr<IResultat> TFichierNetBase::EcrireEnteteFichier(uint8_t AMode, double AValeur)
{
    return FFormateurEcriture->EcrireEntete(AMode, AValeur);
}

void TFichierNetBase::EcrireNetDonnees(IResultat* AResultat, IProgression* AProgression)
{
    // The list order becomes the order in the file. An error result is recorded under the item's
    // name and the next item is still written.
    for (TCustomNetDonnee* d : FNetDonnees) {
        const RefPtr<IResultat> r = FFormateurEcriture->EcrireNetDonnee(d);
        if (r) Ajouter(AResultat, Sous(Format(LoadResString(SErreurEcritureDe), {d->Nom()}), r.Get()).Get());
        if (AProgression) AProgression->Avancer(1);
    }
}

// Tries once more at most: the second call passes AInsister as false. Failures of the final Vider
// count too, as it throws the same exception type.
void TFichierNetBase::Ecrire(RefPtr<IResultat>& AResultat, IFormatter* ADestination, uint8_t AMode, double AValeur,
                             bool AEnBloc, bool AObservateurAncien, bool AObservateurNouveau, IProgression* AProgression,
                             bool AInsister)
{
    try {
        EcrireUneFois(AResultat, ADestination, AMode, AValeur, AEnBloc, AObservateurAncien, AObservateurNouveau, AProgression);
    } catch (EExceptionEcritureFichierPhysique& e) {
        if (!AInsister) {
            AResultat = e.GetResultat();
            throw;
        }
        VerifierOuvert(true);
        Ecrire(AResultat, ADestination, AMode, AValeur, AEnBloc, AObservateurAncien, AObservateurNouveau, AProgression, false);
    }
}

void TFichierNetBase::EcrireUneFois(RefPtr<IResultat>& AResultat, IFormatter* ADestination, uint8_t AMode, double AValeur,
                                    bool AEnBloc, bool AObservateurAncien, bool AObservateurNouveau, IProgression* AProgression)
{
    // Needed only when saving to the base's own file; with a destination, garde may be null and is
    // not used.
    if (!ADestination && !FFichier) VerifierOuvert(true);
    std::unique_ptr<TBytesStream, FreeObjectDeleter> tampon(NewObject<TBytesStream>());
    TFichierReseau* garde = FFichier;
    FFichier = NewObject<TFichierReseau>(tampon.get(), false);
    const RefPtr<IResultat> resultat = Erreur(Format(LoadResString(SContexteEcriture), {FNomFichier}));
    bool restaure = false;
    const auto restaurer = [&] {
        // The function runs once explicitly and again from TFin. Without this guard the second run
        // would free garde, the real file.
        if (std::exchange(restaure, true)) return;
        FreeAndNil(FFormateurEcriture);
        FreeObject(FFichier);
        FFichier = garde;
    };
    struct TFin
    {
        const decltype(restaurer)& R;
        ~TFin() { R(); }
    } fin{restaurer};
    try {
        // The old content can only be shown before the replacement. An exception from the observer
        // here aborts the save with the file untouched, unlike the call made after it.
        if (FObservateur && !ADestination && AObservateurAncien && garde) FObservateur->AncienContenu(garde->GetFlux());
        const TypeClasseNetFormatter classe = FListe ? FListe->GetClasseEcriture() : nullptr;
        if (!classe) {
            // Reported through AResultat without throwing, and before anything is written.
            AResultat = Erreur(LoadResString(SAucuneClasseEcriture));
            return;
        }
        FFormateurEcriture = classe->Creer(this, FListe->GetFournisseurSecret().Get());
        FFormateurEcriture->SetContexteSerialisation(FContexte.Get());
        tampon->SetPosition(0);
        try {
            Ajouter(resultat.Get(), EcrireEnteteFichier(AMode, AValeur).Get());
            EcrireNetDonnees(resultat.Get(), AProgression);
        } catch (EExceptionNet& e) {
            Ajouter(resultat.Get(), e.GetResultat().Get());
            throw EExceptionEcritureFichier(resultat.Get());
        } catch (const Exception& e) {
            Ajouter(resultat.Get(), Erreur(e.Message()).Get());
            throw EExceptionEcritureFichier(resultat.Get());
        }
        if (!ADestination) {
            // the previous save stays whole on the medium until the new one replaces it
            if (garde->RemplacerContenu(tampon->Bytes()) != 0)
                throw EExceptionEcritureFichierPhysique(LoadResString(STailleEcriteInvalide));
            // The recorded position belonged to the replaced content; kept, it would make the next
            // append cut into the new save.
            FPositionCommandeIncomplete = -1;
            if (FObservateur && AObservateurNouveau) {
                try {
                    tampon->SetPosition(0);
                    // The save is already in place, so an observer's failure is ignored.
                    FObservateur->NouveauContenu(tampon.get());
                } catch (...) {
                }
            }
        } else if (!AEnBloc) {
            tampon->SetPosition(0);
            CopierFlux<EExceptionEcritureFichierPhysique>(tampon.get(), ADestination->GetFlux());
        } else {
            const RefPtr<IBinaryFormatter> b = Interroger<IBinaryFormatter>(ADestination);
            if (!b) throw EExceptionEcritureFichierPhysique(LoadResString(STailleEcriteInvalide));
            b->EcrireFlux(tampon.get());
        }
    } catch (EExceptionEcritureFichierPhysique& e) {
        Ajouter(resultat.Get(), e.GetResultat().Get());
        throw EExceptionEcritureFichierPhysique(resultat.Get());
    } catch (EExceptionNet& e) {
        // The inner handlers already throw with resultat itself; adding it again would make it its
        // own child.
        if (e.GetResultat().Get() != resultat.Get()) Ajouter(resultat.Get(), e.GetResultat().Get());
        throw EExceptionEcritureFichierPhysique(resultat.Get());
    } catch (const Exception& e) {
        Ajouter(resultat.Get(), Erreur(e.Message()).Get());
        throw EExceptionEcritureFichierPhysique(resultat.Get());
    }
    // Must come before Vider, which would otherwise sync the memory stream's wrapper and not the
    // real file.
    restaurer();
    if (!ADestination) Vider();
    // AResultat is left as the caller passed it when there is nothing to report.
    if (resultat->GetNbSousResultats() > 0) AResultat = resultat;
}

void TFichierNetBase::EcrireCommandes(const QList<TypeCommandeSerialisee>& ACommandes)
{
    if (!FFichier) throw EExceptionEcritureFichier(Format(LoadResString(SErreurEcritureCommandes), {FNomFichier}));
    EcrireOctetsCommandes(OctetsCommandes(ACommandes, TypeActionCommandeSerialisee::ACS_EcritureDansFichier));
}

void TFichierNetBase::EcrireOctetsCommandes(const QByteArray& AOctets)
{
    if (!FFichier) throw EExceptionEcritureFichier(Format(LoadResString(SErreurEcritureCommandes), {FNomFichier}));
    // one framed batch: a reader replays it whole or, torn, not at all (its header written
    // first, the bytes then straight from where they were gathered)
    const QByteArray entete = AOctets.isEmpty() ? QByteArray() : TNetDatabaseFormatter::EnteteLot(AOctets);
    TStream* flux = FFichier->GetFlux();
    TFluxFichierPartage* fichier = FFichier->GetFluxFichier();
    // Stays -1 until the append is about to begin, which tells annuler that there is nothing to
    // take back.
    int64_t longueur = -1;
    const auto annuler = [&] {
        // the file keeps its last complete batch
        if (longueur < 0) return;
        try {
            flux->SetSize(longueur);
            if (fichier) fichier->Fichier()->Sync();
        } catch (...) {
        }
    };
    try {
        if (!AOctets.isEmpty()) {
            // an incomplete block left by an interrupted append would hide the blocks after it
            if (FPositionCommandeIncomplete >= 0 && FPositionCommandeIncomplete < flux->GetSize())
                flux->SetSize(FPositionCommandeIncomplete);
            FPositionCommandeIncomplete = -1;
            // Taken after the incomplete block is removed, so a rollback returns to the end of the
            // last complete batch and does not bring the torn block back.
            longueur = flux->Seek(0, TSeekOrigin::soEnd);
            if (flux->Write(entete.constData(), entete.size()) != entete.size())
                throw EExceptionEcritureFichier(LoadResString(STailleEcriteInvalide));
            // by pieces, straight from the gathered bytes
            for (qsizetype debut = 0; debut < AOctets.size(); debut += qsizetype(TailleMorceauCopie)) {
                const qsizetype n = std::min<qsizetype>(AOctets.size() - debut, qsizetype(TailleMorceauCopie));
                if (flux->Write(AOctets.constData() + debut, n) != n) throw EExceptionEcritureFichier(LoadResString(STailleEcriteInvalide));
            }
            // The batch counts as written only once synced; a failed sync is cut back like a short
            // write.
            if (fichier && !fichier->Fichier()->Sync()) throw EExceptionEcritureFichier(LoadResString(SErreurFlush));
        }
    } catch (const EExceptionEcritureFichier&) {
        annuler();
        FEcrituresNonVidees = true;
        throw;
    } catch (const Exception& e) {
        annuler();
        FEcrituresNonVidees = true;
        throw EExceptionEcritureFichier(e.Message());
    }
    FEcrituresNonVidees = true;
    if (FObservateur && !AOctets.isEmpty()) {
        try {
            // The observer receives the command bytes without the batch header. The batch is
            // already synced, so its exceptions do not make the append fail, and an empty append
            // is not announced.
            FObservateur->CommandesAjoutees(AOctets, flux);
        } catch (...) {
        }
    }
}
