#include "database/base/NetXi.h"
#include "database/base/ChiffrementsDifferes.h"
#include "core/ConversionDynamique.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/execution/Thread.h"
#include "database/DictionnaireConvertisseurs.h"
#include "database/base/CommandesArticles.h"
#include "database/base/ResultatsBase.h"
#include "database/base/SerialisateursArticles.h"
#include "platform/CountWait.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/Serialisation.h"
#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <sched.h>
#include <string.h>

VW_RESOURCESTRING(SArticleInexistantNetXi, "Article inexistant %s (%s)");
VW_RESOURCESTRING(SErreurConversionDeserialisation, "Erreur conversion désérialisation %s (%s)");
VW_RESOURCESTRING(SErreurConversionSerialisation, "Erreur conversion sérialisation %s");
VW_RESOURCESTRING(SExceptionActionPostLecture, "Exception TActionPostLectureArticle.DoExecuter");
VW_RESOURCESTRING(SErreurEcritureDonneesTable, "Erreur écriture données de la table %s");
VW_RESOURCESTRING(SErreurNombreArticlesEcrits, "Erreur nombre articles écrits");
VW_RESOURCESTRING(SDemandeEcritureArticleInexistant, "Demande écriture article inexistant");
VW_RESOURCESTRING(SArticleLocalPour, "Article local pour ");
VW_RESOURCESTRING(SExceptionEgal, "Exception = ");
VW_RESOURCESTRING(SLectureTableContenantArticles, "Lecture table contenant des articles");
VW_RESOURCESTRING(SLireDonneeErreurChargement, "LireDonnee %s : Erreur chargement");
VW_RESOURCESTRING(SArticleNonEcrit, "%s - Article non écrit");
VW_RESOURCESTRING(SCanaryArticle, "%s - Canary article non vérifié (décalage ?)");
VW_RESOURCESTRING(SLireArticleErreurConvertion, "LireArticle %s : Erreur de convertion");
VW_RESOURCESTRING(SLireArticleIdentZero, "LireArticle %s : Ident = 0");
VW_RESOURCESTRING(SLireArticleErreurCreation, "LireArticle %s : Erreur de création - %s");
VW_RESOURCESTRING(SErreurConvertisseursPostTable, "Erreur convertisseurs PostTable %s");
VW_RESOURCESTRING(SImpossibleCreerArticle, "Impossible de créer un article (%s) - Erreur = %d");
VW_RESOURCESTRING(SImpossibleModifierArticle, "Impossible de modifier un article (%s) - Erreur = %d");
VW_RESOURCESTRING(SImpossibleSupprimerArticles, "Impossible de supprimer des articles (%s) - Erreur = %d");
VW_RESOURCESTRING(SImpossibleSupprimerArticle, "Impossible de supprimer un article (%s) - Erreur = %d");
VW_RESOURCESTRING(SContexteCrochetNetXi, "Crochet de la table persistante %s");
VW_RESOURCESTRING(SSuffixeTableTmp, "_tmp");
VW_RESOURCESTRING(SChiffreurNonAssigneNetXi, "Chiffreur non assigné");

namespace {

// The work stream of an enciphered table: a record is written into its room before being
// enciphered, and a record is deciphered into its room to be read, so that its one buffer serves
// every article of the table. No class of its own: it reads and writes as a bytes stream does
// (the formatters read such a stream in place).
class TFluxTravail : public TBytesStream
{
public:
    // The clear bytes of AChiffre, to be read from the start: through ASerie, the base's cipher
    // for a series of records, else as the base deciphers.
    void Dechiffrer(IChiffreurBase* AChiffreur, IChiffreur* ASerie, const QByteArray& AChiffre,
                    TypeSensibiliteDonnees ASensibilite)
    {
        FTaille = 0;
        FPosition = 0;
        if (ASerie) DechiffrerDonneesAvec(ASerie, AChiffre, FTampon);
        else AChiffreur->DechiffrerDonneesDans(AChiffre, 0, ASensibilite, FTampon);
        FTaille = FTampon.size();
    }
    // Empty, its whole room overwritten with zeros (whatever the cipher wrote, even should it
    // still share it) and kept. Bytes it does not own (not allocated by it) are left alone.
    void Effacer()
    {
        FTaille = 0;
        FPosition = 0;
        auto& d = FTampon.data_ptr();
        if (d.isMutable() && d.constAllocatedCapacity() > 0)
            explicit_bzero(d.data() - d.freeSpaceAtBegin(), size_t(d.constAllocatedCapacity()));
    }
};

// Every exception a step may raise, as an error of its text.
RefPtr<IErreur> ErreurDe(const QString& AMessage)
{
    return RefPtr<IErreur>(NewObject<TErreur>(AMessage));
}

template <typename F>
void Garder(const QString& ANom, F&& AAction)
{
    try {
        AAction();
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(Format(LoadResString(SContexteCrochetNetXi), {ANom}), TexteException(E));
    }
}

} // namespace

// ---- TCustomNetTable

TCustomNetTable::TCustomNetTable(TObject* ANetBase, const QString& ANom, const QList<uint32_t>& AVersion,
                                 const TypeInfosArticle& AInfos)
    : inherited(ANetBase, ANom), FInfosNetBase(dynamic_cast<IInfosNetBase*>(ANetBase)), FInfosArticle(AInfos)
{
    SetVersion(AVersion);
    if (FInfosArticle.PersistanceChiffree) {
        FFluxChiffrement = std::make_unique<TFluxTravail>();
        FFormateurChiffrement = std::make_unique<TBinaryFormatter>(QStringConverter::Utf8, FFluxChiffrement.get(), false);
    }
}

TCustomNetTable::~TCustomNetTable()
{
    LibererEnregistrement(FEnregistrementFichier);
    for (TConteneurParametre* c : FEnregistrementsLibres) FSerialisateurArticle->LibererConteneur(c, true);
}

void TCustomNetTable::AfterConstruction()
{
    inherited::AfterConstruction();
    FSerialisateurArticle = GetSerialisateurArticle(FInfosArticle);
    if (FSerialisateurArticle) FEnregistrementFichier = CreerEnregistrement();
}

TConteneurParametre* TCustomNetTable::CreerEnregistrement()
{
    if (!FSerialisateurArticle) return nullptr;
    if (!FEnregistrementsLibres.empty()) {
        TConteneurParametre* c = FEnregistrementsLibres.back();
        FEnregistrementsLibres.pop_back();
        return c;
    }
    // cleared as a record given back is, so that no record handed out needs clearing again
    TConteneurParametre* c = FSerialisateurArticle->CreerConteneur(ClassName());
    FSerialisateurArticle->EffacerValeur(c->AdresseValeur(), false);
    return c;
}

void TCustomNetTable::LibererEnregistrement(TConteneurParametre* AEnregistrement)
{
    if (!AEnregistrement || !FSerialisateurArticle) return;
    constexpr size_t MaxEnregistrementsLibres = 8;
    if (FEnregistrementsLibres.size() >= MaxEnregistrementsLibres) {
        FSerialisateurArticle->LibererConteneur(AEnregistrement, true);
        return;
    }
    FSerialisateurArticle->EffacerValeur(AEnregistrement->AdresseValeur(), true);
    FEnregistrementsLibres.push_back(AEnregistrement);
}

namespace {
// The clear bytes of an enciphered record never stay in the work stream: they are overwritten
// with zeros, and the stream keeps its room for the next record instead of freeing and
// allocating it again per record.
void EffacerFlux(TBytesStream* AFlux)
{
    const int64_t taille = AFlux->GetSize();
    AFlux->SetSize(0);
    AFlux->SetSize(taille);   // zero-filled
    AFlux->SetSize(0);
}
} // namespace

namespace {
// The length of the block whose length field lies at ALongueur, ARestant bytes being left from
// that field on (the field included); -1 when there is no field or the block does not fit.
inline int32_t LongueurBlocEnPlace(const char* ALongueur, int64_t ARestant)
{
    if (ARestant < 4) return -1;
    const int32_t n = qFromLittleEndian<int32_t>(ALongueur);
    return n >= 0 && n <= ARestant - 4 ? n : -1;
}
} // namespace

// The enciphered block of a record, read where it lies when a binary formatter reads a memory
// stream (the decipherer only reads it during the call): no copy. Any other case, or a length
// that does not fit, goes through LireBytes, which refuses it as before.
[[gnu::always_inline]] inline QByteArray TCustomNetTable::LireBlocChiffre(IFormatter* AFormateur) const
{
    TStream* flux = AFormateur->GetFlux();
    const bool serie = AFormateur == FSerie.Formateur && flux == FSerie.Flux;
    auto* m = serie ? FSerie.FluxMemoire : ConversionDynamique<TMemoryStream>(flux);
    if (m && (serie ? FSerie.Binaire : ConversionDynamique<IBinaryFormatter>(AFormateur) != nullptr)) {
        const int64_t position = m->PositionMemoire();
        const int64_t restant = m->TailleMemoire() - position;
        if (position >= 0) {
            const char* p = m->Memory() + position;
            if (const int32_t n = LongueurBlocEnPlace(p, restant); n >= 0) {
                m->AvancerMemoire(4 + n);
                return n == 0 ? QByteArray() : QByteArray::fromRawData(p + 4, n);
            }
        }
    }
    return AFormateur->LireBytes();
}

// As the block: the four bytes of the marker read where they lie when a series reads a memory
// stream through a binary formatter (what LireCardinal reads); else, or too few bytes left,
// through LireCardinal, which refuses them as before.
[[gnu::always_inline]] inline uint32_t TCustomNetTable::LireMarqueur(IFormatter* AFormateur) const
{
    if (AFormateur == FSerie.Formateur && FSerie.Binaire && FSerie.FluxMemoire && AFormateur->GetFlux() == FSerie.Flux) {
        TMemoryStream* m = FSerie.FluxMemoire;
        const int64_t position = m->PositionMemoire();
        if (position >= 0 && m->TailleMemoire() - position >= 4) {
            const uint32_t marqueur = qFromLittleEndian<uint32_t>(m->Memory() + position);
            m->AvancerMemoire(4);
            return marqueur;
        }
    }
    return AFormateur->LireCardinal();
}

TCustomNetTable::TLectureEnSerie::TLectureEnSerie(TCustomNetTable* ATable, IFormatter* AFormateur)
    : FTable(ATable), FActive(!ATable->FSerie.Formateur && AFormateur)
{
    if (!FActive) return;
    const TypeInfosArticle& infos = FTable->FInfosArticle;
    RefPtr<IChiffreur> chiffreur;
    if (infos.PersistanceChiffree && infos.ChiffreurBase)
        chiffreur = infos.ChiffreurBase->ChiffreurDechiffrementDonnees(0, infos.SensibiliteDonnees);
    TSerie& s = FTable->FSerie;
    s.Formateur = AFormateur;
    s.Binaire = ConversionDynamique<IBinaryFormatter>(AFormateur) != nullptr;
    s.Flux = AFormateur->GetFlux();
    s.FluxMemoire = ConversionDynamique<TMemoryStream>(s.Flux);
    s.Chiffreur = std::move(chiffreur);
}

TCustomNetTable::TLectureEnSerie::~TLectureEnSerie()
{
    if (FActive) FTable->FSerie = {};
}

namespace {
struct TVidageFlux
{
    TBytesStream* Flux;
    ~TVidageFlux() { EffacerFlux(Flux); }
};
// A record deciphered into the work stream is overwritten with zeros once read, on success as
// on failure.
struct TClairLu
{
    TFluxTravail* Flux;
    explicit TClairLu(TFluxTravail* AFlux) : Flux(AFlux)
    {
        // what a write may have left
        if (Flux->TailleMemoire() > 0) EffacerFlux(Flux);
    }
    TClairLu(const TClairLu&) = delete;
    TClairLu& operator=(const TClairLu&) = delete;
    ~TClairLu() { Flux->Effacer(); }
};
} // namespace

RefPtr<IResultat> TCustomNetTable::ConvertirArticleVersFichier(const void* AMemoire, TConteneurParametre* AFichier,
                                                               int32_t AMode, uint32_t ANumero, bool AVierge)
{
    if (!AVierge) FSerialisateurArticle->EffacerValeur(AFichier->AdresseValeur(), false);
    return ArticleVersFichier(AMemoire, AFichier->AdresseValeur(), AMode, ANumero);
}

IFormatter* TCustomNetTable::OuvrirLecture(const QByteArray& AOctets, QStringConverter::Encoding AEncodage,
                                          IContexteSerialisation* AContexte)
{
    if (!FFormateurLecture) {
        FFluxLecture = std::make_unique<TBytesStream>();
        FFormateurLecture = std::make_unique<TBinaryFormatter>(AEncodage, FFluxLecture.get(), false);
    }
    FFluxLecture->Reinitialiser(AOctets);
    FFormateurLecture->SetEncodage(AEncodage);
    // lent, not counted: one read per replayed change (and no cycle through the table)
    FFormateurLecture->PreterContexteSerialisation(AContexte);
    return FFormateurLecture.get();
}

void TCustomNetTable::FermerLecture()
{
    if (!FFormateurLecture) return;
    FFormateurLecture->PreterContexteSerialisation(nullptr);
    FFluxLecture->Reinitialiser();
}

void TCustomNetTable::OublierDerniereLecture()
{
    FermerLecture();
    if (!FEnregistrementFichier) return;
    LibererEnregistrement(FEnregistrementFichier);   // cleared
    FEnregistrementFichier = CreerEnregistrement();
}

void TCustomNetTable::EcrireArticleFormateur(IFormatter* AFormateur, IContexteSerialisation*,
                                             TConteneurParametre* AEnregistrement)
{
    try {
        if (!FInfosArticle.PersistanceChiffree) {
            FSerialisateurArticle->EcrireValeur(AEnregistrement, AFormateur, TFSTout::Classe(), false);
            return;
        }
        const TVidageFlux vidage{FFluxChiffrement.get()};
        EffacerFlux(FFluxChiffrement.get());
        FFormateurChiffrement->SetEncodage(AFormateur->GetEncodage());
        FSerialisateurArticle->EcrireValeur(AEnregistrement, FFormateurChiffrement.get(), TFSTout::Classe(), false);
        if (!FInfosArticle.ChiffreurBase) throw Exception(LoadResString(SChiffreurNonAssigneNetXi));
        const int32_t longueur = int32_t(FFluxChiffrement->GetSize());
        // a binary formatter appending to a memory stream: the record enciphered straight into it,
        // after the length EcrireBytes would write
        const TBinaryFormatter* binaire = ConversionDynamique<TBinaryFormatter>(AFormateur);
        if (TMemoryStream* memoire = binaire ? binaire->FluxMemoire() : nullptr) {
            // asked again for each record (a change of secret between two is followed), used at
            // once; a lot takes its own reference on the ciphers it keeps
            IChiffreur* c = FInfosArticle.ChiffreurBase->ChiffreurChiffrementSansReference(FInfosArticle.SensibiliteDonnees);
            RefPtr<IChiffreur> garde;
            if (!c) {
                garde = FInfosArticle.ChiffreurBase->ChiffreurChiffrementDonnees(FInfosArticle.SensibiliteDonnees);
                c = garde.Get();
            }
            if (c) {
                const int32_t taille = c->TailleChiffree(longueur);
                if (taille >= 0) TBinaryFormatter::VerifierTailleBloc(taille);
                if (char* d = taille >= 0 ? memoire->PlaceEnFin(int64_t(sizeof(int32_t)) + taille) : nullptr) {
                    std::memcpy(d, &taille, sizeof(int32_t));
                    char* piece = d + sizeof(int32_t);
                    if (TChiffrementsDifferes* lot = TChiffrementsDifferes::Courant(memoire)) {
                        // a journal's command: enciphered with the next records, zeros till then
                        std::memset(piece, 0, size_t(taille));
                        lot->Differer(c, FFluxChiffrement->Memory(), longueur, taille, piece - memoire->Memory());
                    } else {
                        c->ChiffrerVers(FFluxChiffrement->Memory(), longueur, piece);
                    }
                    memoire->AjouterEcrits(int64_t(sizeof(int32_t)) + taille);
                    return;
                }
            }
        }
        // the cipher reads the record in place: no copy of the clear bytes
        const QByteArray clair = QByteArray::fromRawData(FFluxChiffrement->Memory(), longueur);
        AFormateur->EcrireBytes(FInfosArticle.ChiffreurBase->ChiffrerDonnees(clair, FInfosArticle.SensibiliteDonnees));
    } catch (const EExceptionEcritureFichier&) {
        throw;
    } catch (const std::exception& E) {
        throw EExceptionEcritureFichier(ErreurDe(TexteException(E)).Get());
    }
}

namespace {
// What a record's read raises, as the file's reading error it stands for.
template <typename F>
void LireCommeFichier(F&& ALecture)
{
    try {
        ALecture();
    } catch (const EExceptionLectureFichier&) {
        throw;
    } catch (const std::exception& E) {
        throw EExceptionLectureFichier(ErreurDe(TexteException(E)).Get());
    }
}

// The record of the enciphered block AChiffre, deciphered into AFlux (through ASerie when given,
// else as the base deciphers) and read from it through AFormateur, which reads AFlux.
void LireEnregistrementChiffre(const TypeInfosArticle& AInfos, IChiffreur* ASerie, ISerialisateurParametre* ASerialisateur,
                               TFluxTravail* AFlux, TBinaryFormatter* AFormateur, QStringConverter::Encoding AEncodage,
                               const QByteArray& AChiffre, TConteneurParametre* AEnregistrement)
{
    if (!AInfos.ChiffreurBase) throw Exception(LoadResString(SChiffreurNonAssigneNetXi));
    const TClairLu clair(AFlux);
    AFlux->Dechiffrer(AInfos.ChiffreurBase.Get(), ASerie, AChiffre, AInfos.SensibiliteDonnees);
    AFormateur->SetEncodage(AEncodage);
    // the work stream holds this record only: its byte fields can share one allocation
    const TBlocOctetsLus octets(AFormateur);
    ASerialisateur->LireValeur(AEnregistrement, AFormateur, TFSTout::Classe(), false);
}
} // namespace

void TCustomNetTable::LireArticleFormateur(IFormatter* AFormateur, IContexteSerialisation*,
                                           TConteneurParametre* AEnregistrement)
{
    LireCommeFichier([&] {
        if (!FInfosArticle.PersistanceChiffree) {
            FSerialisateurArticle->LireValeur(AEnregistrement, AFormateur, TFSTout::Classe(), false);
            return;
        }
        const QByteArray chiffre = LireBlocChiffre(AFormateur);
        LireEnregistrementChiffre(FInfosArticle, FSerie.Chiffreur.Get(), FSerialisateurArticle.Get(),
                                  static_cast<TFluxTravail*>(FFluxChiffrement.get()), FFormateurChiffrement.get(),
                                  AFormateur->GetEncodage(), chiffre, AEnregistrement);
    });
}

// ---- reading ahead

namespace {
std::atomic<int32_t> GSeuilLectureAnticipee{256};
// Longer than the second thread takes for a batch, short against a time slice it lost.
std::atomic<int64_t> GAttenteLectureAnticipee{1000000};
std::atomic<int64_t> GLecturesAnticipees{0};

// The processors this process may run on.
int32_t ProcesseursDisponibles()
{
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    if (sched_getaffinity(0, sizeof(ensemble), &ensemble) == 0) return CPU_COUNT(&ensemble);
    return int32_t(std::thread::hardware_concurrency());
}


class TFilLectureAnticipee : public TThread
{
    VW_CLASS(TFilLectureAnticipee, TThread)
public:
    explicit TFilLectureAnticipee(std::function<void(TFilLectureAnticipee*)> ACorps) : FCorps(std::move(ACorps)) {}

protected:
    void Execute() override { FCorps(this); }

private:
    std::function<void(TFilLectureAnticipee*)> FCorps;
};
} // namespace

int32_t TCustomNetTable::DefinirSeuilLectureAnticipee(int32_t ANombre)
{
    return GSeuilLectureAnticipee.exchange(std::max(ANombre, 1));
}

int64_t TCustomNetTable::DefinirAttenteLectureAnticipee(int64_t ANanosecondes)
{
    return GAttenteLectureAnticipee.exchange(std::max<int64_t>(ANanosecondes, 0));
}

int64_t TCustomNetTable::NombreLecturesAnticipees()
{
    return GLecturesAnticipees.load(std::memory_order_relaxed);
}

class TCustomNetTable::TLectureAnticipee
{
public:
    // Nil unless AFormateur reads ATable's series from memory, with the series' cipher, and
    // ANombre records are worth a second thread.
    static std::unique_ptr<TLectureAnticipee> Demarrer(TCustomNetTable* ATable, IFormatter* AFormateur, int32_t ANombre)
    {
        const TSerie& s = ATable->FSerie;
        if (ANombre < GSeuilLectureAnticipee.load(std::memory_order_relaxed) || !ATable->FInfosArticle.PersistanceChiffree
            || !ATable->FInfosArticle.ChiffreurBase || !ATable->FSerialisateurArticle || AFormateur != s.Formateur
            || !s.Binaire || !s.FluxMemoire || !s.Chiffreur || AFormateur->GetFlux() != s.Flux)
            return nullptr;
        // each record is read into the thread's own buffer, whose memo of the record's layout then
        // serves every read, and changes places with one of the ring's
        const auto* record = ConversionDynamique<TSerialisateurParametreRecord>(ATable->FSerialisateurArticle.Get());
        if (!record || !record->ValeurDeplacable()) return nullptr;
        const int64_t position = s.FluxMemoire->PositionMemoire();
        if (position < 0 || position > s.FluxMemoire->TailleMemoire() || ProcesseursDisponibles() < 2) return nullptr;
        RefPtr<IChiffreur> chiffreur = s.Chiffreur->Dupliquer();
        if (!chiffreur) return nullptr;
        auto lecture = std::unique_ptr<TLectureAnticipee>(new TLectureAnticipee(ATable, s.FluxMemoire, record->Stockage()));
        lecture->FNombre = ANombre;
        lecture->FChiffreur = std::move(chiffreur);
        lecture->FEncodage = AFormateur->GetEncodage();
        lecture->Lancer();
        return lecture;
    }

    ~TLectureAnticipee()
    {
        if (FFil) {
            Arreter();
            FFil->WaitFor();
        }
        if (!FValeurs.empty())
            for (TArticleLu& a : FAnneau) FStockage.Detruire(a.Valeur);
        FTable->LibererEnregistrement(FTravail);
    }

    // A record read ahead: its file record, or what its read raised.
    struct TArticleLu
    {
        void* Valeur = nullptr;   // of a file record
        std::exception_ptr Erreur;
        int64_t Fin = -1;         // the stream's position after its block; -1: not a written record's frame
    };
    // Whether the next record was read ahead (once it has been): it was framed as LireMarqueur and
    // LireBlocChiffre would read a written record. From the first that was not, and after one whose
    // read failed, the table is read as usual.
    bool Reste()
    {
        if (FLus >= FNombre) return false;
        if (FLus - FRendusDits >= Lot) {
            // the records before this one are done with
            FRendusDits = FLus;
            FRendus.Publish(FLus);
        }
        // A reading thread that caught up sleeps until a batch is there, not for each record.
        // The other thread still without the next one by then lost its processor on a busy
        // machine: the rest is read here, as on one thread, from where the stream stands.
        if (!FProduits.WaitAtLeastFor(FLus + 1, std::min(FLus + Lot, FNombre), GAttenteLectureAnticipee.load(std::memory_order_relaxed))) {
            FNombre = FLus;
            Arreter();
            return false;
        }
        if (FAnneau[size_t(FLus % Places)].Fin < 0) FNombre = FLus;
        return FLus < FNombre;
    }
    // After Reste: that record, the stream read past its block. Valid until the next Reste.
    const TArticleLu& Suivant()
    {
        const TArticleLu& a = FAnneau[size_t(FLus % Places)];
        FFlux->AvancerMemoire(a.Fin - FFlux->PositionMemoire());
        ++FLus;
        if (a.Erreur) FNombre = FLus;   // the thread stopped there
        return a;
    }

private:
    // The second thread stops before its next record (after the one in hand, if any).
    void Arreter()
    {
        FFil->Terminate();
        // room for all: a thread waiting for it wakes and sees the end
        FRendus.Publish(std::numeric_limits<int32_t>::max());
    }

    // Records read ahead at most, and given back at once: the ring is deep enough for the reading
    // thread to go on while the other wakes; the places go back by a quarter of it, and the second
    // thread, faster than the reading one and most often waiting on a full ring, sleeps until half
    // of it is free: woken once for many records.
    static constexpr int32_t Places = 256;
    static constexpr int32_t Lot = Places / 4;

    TLectureAnticipee(TCustomNetTable* ATable, TMemoryStream* AFlux, const TTypeStockage& AStockage)
        : FTable(ATable), FFlux(AFlux), FStockage(AStockage), FPosition(AFlux->PositionMemoire())
    {
    }

    void Lancer()
    {
        FTravail = FTable->CreerEnregistrement();
        // the ring's places: bare values of the record
        const size_t pas = (size_t(FStockage.Taille) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        FValeurs.resize(pas * Places);
        for (size_t k = 0; k < FAnneau.size(); ++k) FStockage.Construire(FAnneau[k].Valeur = FValeurs.data() + k * pas);
        FFluxClair = std::make_unique<TFluxTravail>();
        FFormateur = std::make_unique<TBinaryFormatter>(QStringConverter::Utf8, FFluxClair.get(), false);
        FFil.reset(NewObject<TFilLectureAnticipee>([this](TFilLectureAnticipee* AFil) { Decoder(AFil); }));
        FFil->Start();
        GLecturesAnticipees.fetch_add(1, std::memory_order_relaxed);
    }

    // On the second thread: each record framed, deciphered and read into its place once the
    // reading thread gave that place back. The stream is only read, as the reading thread reads
    // nothing of it meanwhile.
    void Decoder(TFilLectureAnticipee* AFil)
    {
        const char* base = FFlux->Memory();
        const int64_t taille = FFlux->TailleMemoire();
        int64_t p = FPosition;
        const int32_t nombre = FNombre;
        for (int32_t k = 0; k < nombre; ++k) {
            FRendus.WaitAtLeast(k - Places + 1, k - Places / 2 + 1);
            if (AFil->Terminated()) return;
            TArticleLu& a = FAnneau[size_t(k % Places)];
            const int32_t n = taille - p >= 4 && qFromLittleEndian<uint32_t>(base + p) == TNetXi::MarqueurArticle
                                  ? LongueurBlocEnPlace(base + p + 4, taille - p - 4)
                                  : -1;
            if (n < 0) {
                a.Fin = -1;
                Terminer();
                return;
            }
            try {
                LireCommeFichier([&] {
                    const QByteArray chiffre = n == 0 ? QByteArray() : QByteArray::fromRawData(base + p + 8, n);
                    LireEnregistrementChiffre(FTable->FInfosArticle, FChiffreur.Get(), FTable->FSerialisateurArticle.Get(),
                                              FFluxClair.get(), FFormateur.get(), FEncodage, chiffre, FTravail);
                });
                Echanger(static_cast<unsigned char*>(FTravail->AdresseValeur()), static_cast<unsigned char*>(a.Valeur),
                         size_t(FStockage.Taille));
            } catch (...) {
                a.Erreur = std::current_exception();
            }
            p += 8 + int64_t(n);
            a.Fin = p;
            if (a.Erreur) {
                Terminer();
                return;
            }
            Publier(k);
        }
    }
    // The reading thread, when it sleeps, is woken once the records it waits for are ready.
    void Publier(int32_t AIndice) { FProduits.Publish(AIndice + 1); }
    // After the record that ends the reading ahead (unframed or failed), which the reading
    // thread stops at: it is woken whatever it waits for, none past that one being read.
    void Terminer() { FProduits.Publish(std::numeric_limits<int32_t>::max()); }

    // Two values of the record change places (ValeurDeplacable), through libc's copies, which use
    // the widest registers the processor has.
    static void Echanger(unsigned char* A, unsigned char* B, size_t ATaille)
    {
        alignas(64) unsigned char t[512];
        for (size_t k = 0; k < ATaille; k += sizeof t) {
            const size_t n = std::min(sizeof t, ATaille - k);
            std::memcpy(t, A + k, n);
            std::memcpy(A + k, B + k, n);
            std::memcpy(B + k, t, n);
        }
    }

    TCustomNetTable* FTable;
    TMemoryStream* FFlux;
    const TTypeStockage& FStockage;   // the record's, which outlives the read
    int64_t FPosition;                // of the first record
    int32_t FNombre = 0;              // records to hand over at most (reading thread, once started)
    int32_t FLus = 0;                 // handed over (reading thread)
    int32_t FRendusDits = 0;          // given back as last told (reading thread)
    std::array<TArticleLu, Places> FAnneau;
    std::vector<std::max_align_t> FValeurs;   // the ring's values
    // the second thread's own
    TConteneurParametre* FTravail = nullptr;
    RefPtr<IChiffreur> FChiffreur;
    QStringConverter::Encoding FEncodage = QStringConverter::Utf8;
    std::unique_ptr<TFluxTravail> FFluxClair;
    std::unique_ptr<TBinaryFormatter> FFormateur;
    std::unique_ptr<TFilLectureAnticipee, FreeObjectDeleter> FFil;
    alignas(64) CountWait FProduits;
    alignas(64) CountWait FRendus;
};

// ---- TActionPostLectureArticle

RefPtr<IErreur> TActionPostLectureArticle::DoExecuter(uint32_t ANumeroArticle)
{
    if (!FActif) return {};
    try {
        return Executer(ANumeroArticle);
    } catch (const std::exception& E) {
        return ErreurDe(LoadResString(SExceptionActionPostLecture) + TexteException(E));
    }
}

// ---- TNetXi

TNetXi::TNetXi(TObject* ANetBase, TBaseXi* ABaseXi, TXiClientServeur_* ATable, const QString& ANom,
               INotificateurModificationsNetBase* ANotificateur, const QList<uint32_t>& AVersion, int32_t ATailleMoyenne,
               bool ACacheServeurOptimise, const TypeInfosArticle& AInfos)
    : inherited(ANetBase, ANom, AVersion, AInfos), FTable(ATable), FBaseXi(ABaseXi), FNotificateur(ANotificateur),
      FArticlesParBloc(std::max(1, 16384 / std::max(1, ATailleMoyenne + 4))), FCacheServeurOptimise(ACacheServeurOptimise)
{
}

TNetXi::~TNetXi() = default;

void TNetXi::AfterConstruction()
{
    inherited::AfterConstruction();
    InstallerDelegue();
}

bool TNetXi::BeforeDestruction()
{
    RetirerDelegue();
    return inherited::BeforeDestruction();
}

void TNetXi::InstallerDelegue()
{
    const bool copie = InfosNetBase() && (InfosNetBase()->GetOptions() & 1);
    if (FTable && !copie) {
        FTable->SetDelegueModifications(static_cast<IPersistanceXi*>(this));
        FDelegueInstalle = true;
    }
}

void TNetXi::RetirerDelegue()
{
    if (FDelegueInstalle && FTable) {
        RefPtr<IDelegueModifications> d;
        FTable->GetDelegueModifications(d);
        if (d.Get() == static_cast<IDelegueModifications*>(static_cast<IPersistanceXi*>(this)))
            FTable->SetDelegueModifications(nullptr);
        FDelegueInstalle = false;
    }
}

void TNetXi::MettreDeCote()
{
    RetirerDelegue();
    SetEnvoiPartiel(false);
    FEnsembleEnvoiPartiel.clear();
    FNombreArticles = 0;
    FConvertisseurs = nullptr;
    FActionsPostLecture.clear();
    OublierDerniereLecture();
}

void TNetXi::Reprendre()
{
    InstallerDelegue();
}

bool TNetXi::DelegueInstalle() const
{
    return FDelegueInstalle;
}

bool TNetXi::EnLecture()
{
    return InfosNetBase() && (InfosNetBase()->GetEtats() & 1u);
}

QString TNetXi::GetNomClasseTable()
{
    return FTable ? FTable->ClassName() : QString();
}

int32_t TNetXi::GetNombreArticles()
{
    return FTable ? TCustomXi::NombreArticles(FTable) : 0;
}

QString TNetXi::MessageArticleInexistant()
{
    return Format(LoadResString(SArticleInexistantNetXi), {Nom(), ClassName()});
}

QString TNetXi::TexteHooks() const
{
    THookXi* h = FTable ? FTable->DernierHookRefusant() : nullptr;
    if (!h) return {};
    if (const auto* index = dynamic_cast<const TIndexXi*>(h)) return index->ToString();
    return h->ClassName();
}

void TNetXi::NotifierModification()
{
    if (FNotificateur) FNotificateur->Modifie();
}

void TNetXi::AjouterActionPostLecture(TActionPostLectureArticle* AAction)
{
    FActionsPostLecture.emplace_back(AAction);
}

TypeChaineChiffree TNetXi::ConvertirChaineChiffree(const QByteArray& AValeurStockee)
{
    const auto c = FTable ? Interroger<IChiffreurBase>(FTable->GetFournisseurChiffreurs()) : RefPtr<IChiffreurBase>();
    return TypeNetChaineChiffree{AValeurStockee}.EnChaineChiffree(c.Get());
}

TypeChaineChiffreeSensible TNetXi::ConvertirChaineChiffreeSensible(const QByteArray& AValeurStockee, bool AStockeeCommeNormale)
{
    const auto c = FTable ? Interroger<IChiffreurBase>(FTable->GetFournisseurChiffreurs()) : RefPtr<IChiffreurBase>();
    return TypeNetChaineChiffreeSensible{AValeurStockee}.EnChaineChiffreeSensible(c.Get(), AStockeeCommeNormale);
}

void TNetXi::AjouterErreurConversionLecture(RefPtr<IErreur>& AResultat, const QString& AMessage)
{
    AjouterErreurFilleFmt(ErreurDe(AMessage).Get(), AResultat, LoadResString(SErreurConversionDeserialisation),
                          {Nom(), ClassName()});
}

void TNetXi::AjouterErreurConversionEcriture(RefPtr<IErreur>& AResultat, const QString& AMessage)
{
    AjouterErreurFilleFmt(ErreurDe(AMessage).Get(), AResultat, LoadResString(SErreurConversionSerialisation), {Nom()});
}

// ---- writing

void TNetXi::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    if (GetEnvoiPartiel()) {
        // only the identifiers whose article is still there are announced: each of them gets
        // one slot, so that a reader stays in step
        int32_t n = 0;
        if (FTable)
            for (uint32_t ident : FEnsembleEnvoiPartiel)
                if (FTable->NumeroDeIdent(ident) != 0) ++n;
        FNombreArticles = n;
    } else {
        FNombreArticles = GetNombreArticles();
    }
    inherited::Serialiser(AFormateur, AFormat);
}

RefPtr<IResultat> TNetXi::EcrireEntete(IFormatter* AFormateur, IContexteSerialisation*)
{
    const uint32_t compteur = FTable ? FTable->CompteurIdent() : 0;
    const int32_t nombre = FNombreArticles;
    char entete[8];
    std::memcpy(entete, &compteur, 4);
    std::memcpy(entete + 4, &nombre, 4);
    AFormateur->EcrireBuffer(entete, 8);
    return {};
}

RefPtr<IResultat> TNetXi::EcrireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    if (!AFormateur || !FTable) return {};
    RefPtr<IErreur> erreur;
    const QString parent = LoadResString(SErreurEcritureDonneesTable);
    int32_t ecrits = 0;
    if (GetEnvoiPartiel()) {
        for (uint32_t ident : FEnsembleEnvoiPartiel) {
            const uint32_t numero = FTable->NumeroDeIdent(ident);
            if (numero == 0) continue;
            const RefPtr<IResultat> r = EcrireArticle(AFormateur, AContexte, numero, 0);
            ++ecrits;
            if (r && r->EstErreur()) AjouterResultatFilleFmt(r.Get(), erreur, parent, {Nom()});
        }
    } else {
        const TArray<uint32_t> numeros = FTable->NumerosParIdent();
        for (int32_t i = 0; i < numeros.Length(); ++i) {
            const RefPtr<IResultat> r = EcrireArticle(AFormateur, AContexte, numeros[i], int32_t(i + 1));
            ++ecrits;
            if (r && r->EstErreur()) AjouterResultatFilleFmt(r.Get(), erreur, parent, {Nom()});
        }
    }
    if (ecrits != FNombreArticles) throw EExceptionEcritureFichier(LoadResString(SErreurNombreArticlesEcrits));
    return erreur;
}

RefPtr<IResultat> TNetXi::EcrireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte, uint32_t ANumero,
                                        int32_t)
{
    const void* article = FTable ? TCustomXi::ValeursArticle(FTable, ANumero) : nullptr;
    if (!article) {
        if (FBaseXi && FBaseXi->Extensions()) {
            try {
                RefPtr<ITraceurArticleNonEcrit> t;
                if (FBaseXi->Extensions()->TryGet(t) && t) t->ArticleNonEcrit(FTable, ANumero);
            } catch (const std::exception&) {
            }
        }
        // one marker per announced slot
        AFormateur->EcrireCardinal(MarqueurArticleNonEcrit);
        return ErreurDe(LoadResString(SDemandeEcritureArticleInexistant));
    }
    RefPtr<IResultat> resultat;
    bool echec = false;
    try {
        if (TXiClientServeur_::EstIdentLocal(FTable->GetIdentDe(article)))
            throw EExceptionSerialisationArticle(LoadResString(SArticleLocalPour) + FTable->ClassName());
        resultat = ConvertirArticleVersFichier(article, EnregistrementFichier(), 1, ANumero);
        echec = resultat && resultat->EstErreur();
    } catch (const EExceptionSerialisationArticle& E) {
        resultat = ErreurDe(E.Message());
        echec = true;
    } catch (const std::exception& E) {
        resultat = ErreurDe(LoadResString(SExceptionEgal) + TexteException(E));
        echec = true;
    }
    if (echec) {
        AFormateur->EcrireCardinal(MarqueurArticleNonEcrit);
        return resultat;
    }
    AFormateur->EcrireCardinal(MarqueurArticle);
    EcrireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
    return resultat;
}

// ---- reading

RefPtr<IResultat> TNetXi::LireEntete(IFormatter* AFormateur, IContexteSerialisation*)
{
    char entete[8];
    AFormateur->LireBuffer(entete, 8);
    uint32_t compteur;
    int32_t nombre;
    std::memcpy(&compteur, entete, 4);
    std::memcpy(&nombre, entete + 4, 4);
    if (FTable) FTable->SetCompteurIdent(compteur);
    FNombreArticles = nombre;
    if (FTable && TCustomXi::NombreArticles(FTable) > 0 && nombre != 0)
        throw EExceptionLectureFichier(LoadResString(SLectureTableContenantArticles));
    return {};
}

RefPtr<IResultat> TNetXi::LireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    RefPtr<IErreur> erreur;
    const QString parent = LoadResString(SLireDonneeErreurChargement);
    const TLectureEnSerie serie(this, AFormateur);
    const auto noter = [&](const RefPtr<IResultat>& r) {
        if (!r) return;
        if (erreur && erreur->GetNbSousResultats() >= MaxErreursLecture) return;
        AjouterResultatFilleFmt(r.Get(), erreur, parent, {Nom()});
    };
    int32_t i = 1;
    // Kept to the end of the series: when the reading thread reads the rest itself, it does not
    // wait for the second thread (which may not have run yet on a busy machine) to stop first.
    // The second thread reads the stream, never its position, and its own record.
    const auto anticipee = FTable ? TLectureAnticipee::Demarrer(this, AFormateur, FNombreArticles) : nullptr;
    if (anticipee)
        for (; anticipee->Reste(); ++i) noter(LireArticle(AFormateur, AContexte, anticipee.get()));
    for (; i <= FNombreArticles; ++i) noter(LireArticle(AFormateur, AContexte, i));
    return erreur;
}

void TNetXi::ValeursParDefautArticleLu(void* AArticle)
{
    FTable->ValeursParDefaut(AArticle);
}

RefPtr<IResultat> TNetXi::LireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte,
                                      TLectureAnticipee* AAnticipee)
{
    if (!FTable) return {};
    // Read and converted where the article will stay: once created it is the table's, else
    // given back.
    void* tampon = FTable->PreparerArticle();
    struct TRendu
    {
        TXiClientServeur_* Table;
        void* Tampon;
        ~TRendu() { Table->AbandonnerArticle(Tampon); }
    } rendu{FTable, tampon};

    // a record read ahead was framed as a written one
    const TLectureAnticipee::TArticleLu* lu = AAnticipee ? &AAnticipee->Suivant() : nullptr;
    void* const fichier = lu ? lu->Valeur : EnregistrementFichier()->AdresseValeur();
    if (!lu) {
        const uint32_t marqueur = LireMarqueur(AFormateur);
        if (marqueur == MarqueurArticleNonEcrit) {
            if (InfosNetBase()) InfosNetBase()->EntrerEtat(14);
            return ErreurDe(Format(LoadResString(SArticleNonEcrit), {Nom()}));
        }
        if (marqueur != MarqueurArticle) throw EExceptionLectureFichier(Format(LoadResString(SCanaryArticle), {Nom()}));
    }

    RefPtr<IErreur> erreur;
    // Only an article in error needs the text.
    const auto parentConversion = [] { return LoadResString(SLireArticleErreurConvertion); };
    try {
        if (!lu) LireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
        else if (lu->Erreur) std::rethrow_exception(lu->Erreur);
        ValeursParDefautArticleLu(tampon);
        for (auto& a : FActionsPostLecture) a->Init();
        const RefPtr<IResultat> conversion = ArticleVersMemoire(fichier, tampon, 0);
        const uint32_t ident = FTable->GetIdentDe(tampon);
        if (conversion) {
            if (Interroger<IAbandonLectureArticle>(conversion)) return {};
            AjouterResultatFilleFmt(conversion.Get(), erreur, parentConversion(), {Nom()});
        }
        if (ident == 0) {
            AjouterErreurFilleFmt(ErreurDe(Format(LoadResString(SLireArticleIdentZero), {Nom()})).Get(), erreur,
                                  parentConversion(), {Nom()});
            return erreur;
        }
        if (FTable->CompteurIdent() < ident) FTable->SetCompteurIdent(ident);
        uint32_t numero = FTable->CreerEnPlace(tampon);
        if (numero == 0)
            if (THookXi* h = FTable->DernierHookRefusant(); h && h->DedoublonnerCle(tampon)) numero = FTable->CreerEnPlace(tampon);
        if (numero != 0) {
            // the table's now, whatever happens to it next
            rendu.Tampon = nullptr;
            if (const RefPtr<IResultat> r = ApresStockageArticle(fichier, numero, tampon))
                AjouterResultatFilleFmt(r.Get(), erreur, parentConversion(), {Nom()});
            for (auto& a : FActionsPostLecture)
                if (const RefPtr<IErreur> r = a->DoExecuter(numero)) AjouterResultatFilleFmt(r.Get(), erreur, parentConversion(), {Nom()});
        } else {
            AjouterErreurFilleFmt(
                ErreurDe(Format(LoadResString(SLireArticleErreurCreation), {Nom(), TexteHooks()})).Get(), erreur,
                parentConversion(), {Nom()});
        }
    } catch (const EExceptionDeserialisationArticle& E) {
        return ErreurDe(E.Message());
    }
    return erreur;
}

RefPtr<IResultat> TNetXi::ApresDeserialisation()
{
    RefPtr<IResultat> r = inherited::ApresDeserialisation();
    if (!FTable) return r;
    if (FBaseXi)
        FBaseXi->CreerArticlesInitiaux(FTable->ClassType(), InfosNetBase() && InfosNetBase()->GetModeArticlesInitiaux());
    if (FConvertisseurs) {
        RefPtr<IErreur> erreur;
        if (const RefPtr<IResultat> c = FConvertisseurs->TraiterPostTable(FTable->ClassType()))
            AjouterResultatFilleFmt(c.Get(), erreur, LoadResString(SErreurConvertisseursPostTable), {Nom()});
        if (erreur) {
            if (r) r->AjouterSousResultat(erreur.Get());
            else r = erreur;
        }
    }
    return r;
}

// ---- changes through the delegate

RefPtr<IResultat> TNetXi::CreerArticle(void* AArticle, uint32_t& ANumero)
{
    ANumero = 0;
    const uint32_t ident = FTable->CompteurIdent() + 1;
    FTable->SetIdentDe(AArticle, ident);
    AvantCreation(AArticle, ident);
    ANumero = FTable->TCustomXi::Creer(AArticle);
    if (ANumero == 0) {
        auto* r = NewObject<TResultatBaseCreationImpossible>();
        const RefPtr<IResultat> garde(r);
        r->NetXi = this;
        if (FTable->DernierResultat() == -2) r->InfosIndex = TexteHooks();
        return garde;
    }
    FTable->SetCompteurIdent(ident);
    JournaliserCreation(ANumero);
    NotifierModification();
    ApresCreation(ANumero);
    FTable->LireArticle(ANumero, AArticle);
    return {};
}

RefPtr<IResultat> TNetXi::ModifierArticle(uint32_t ANumero, const void* AArticle)
{
    return ModifierArticleInterne(ANumero, AArticle, false);
}

RefPtr<IResultat> TNetXi::ModifierArticleEnDeplacant(uint32_t ANumero, void* AArticle)
{
    return ModifierArticleInterne(ANumero, AArticle, true);
}

RefPtr<IResultat> TNetXi::ModifierArticleInterne(uint32_t ANumero, const void* AArticle, bool ADeplacer)
{
    AvantModification(ANumero, AArticle);
    // a reference may change to another valid one, as through the table's own checked change
    const bool modifie = ADeplacer ? FTable->ModifierSiCoherentEnDeplacant(ANumero, const_cast<void*>(AArticle), 1)
                                   : FTable->ModifierSiCoherent(ANumero, AArticle, 1);
    if (!modifie) {
        auto* r = NewObject<TResultatBaseModificationImpossible>();
        const RefPtr<IResultat> garde(r);
        r->NetXi = this;
        if (FTable->DernierResultat() == -5) r->InfosIndex = TexteHooks();
        return garde;
    }
    JournaliserModification(ANumero);
    NotifierModification();
    ApresModification(ANumero);
    return {};
}

RefPtr<IResultat> TNetXi::SupprimerArticles(std::span<const uint32_t> ANumeros)
{
    // a refusal of the hook leaves the table and the journal as they were
    AvantSuppression(ANumeros);
    // the identifiers are taken now: after the deletion they are gone
    const std::unique_ptr<TCommandeSuppressionArticles, FreeObjectDeleter> commande(
        NewObject<TCommandeSuppressionArticles>(this, ANumeros));
    if (!FTable->TCustomXi::Supprimer(ANumeros)) {
        auto* r = NewObject<TResultatBaseSuppressionImpossible>();
        const RefPtr<IResultat> garde(r);
        r->NetXi = this;
        return garde;
    }
    JournaliserSuppression(commande.get());
    NotifierModification();
    ApresSuppression(ANumeros);
    return {};
}

uint32_t TNetXi::Creation(const void* AValeurs)
{
    // the caller's record (CreerAvecControle's) receives the stored values, identifier included
    uint32_t numero = 0;
    if (const RefPtr<IResultat> r = CreerArticle(const_cast<void*>(AValeurs), numero)) r->CreerException()->Lever();
    return numero;
}

bool TNetXi::Modification(uint32_t ANumero, const void* AValeurs)
{
    // modified in place from a copy: the caller's record may be the article itself
    void* copie = FTable->AllouerTampon(true);
    struct TRendu
    {
        TXiClientServeur_* Table;
        void* Tampon;
        ~TRendu() { Table->LibererTampon(Tampon, true); }
    } rendu{FTable, copie};
    FTable->CopierValeurs(AValeurs, copie);
    if (const RefPtr<IResultat> r = ModifierArticle(ANumero, copie)) r->CreerException()->Lever();
    return true;
}

bool TNetXi::ModificationEnDeplacant(uint32_t ANumero, void* AValeurs)
{
    if (AValeurs == TCustomXi::ValeursArticle(FTable, ANumero)) return Modification(ANumero, AValeurs);
    if (const RefPtr<IResultat> r = ModifierArticleEnDeplacant(ANumero, AValeurs)) r->CreerException()->Lever();
    return true;
}

void TNetXi::Suppression(std::span<const uint32_t> ANumeros)
{
    if (const RefPtr<IResultat> r = SupprimerArticles(ANumeros)) r->CreerException()->Lever();
}

// ---- replays

RefPtr<IResultat> TNetXi::ExecuterCommande(TCommandeModification* ACommande)
{
    // every replayed change comes here: the class is checked rather than cast dynamically, the
    // usual one first
    if (ACommande->ClassType() == TCommandeModificationArticleElementaire::StaticClass()
        || ACommande->InheritsFrom(TCommandeModificationArticle::StaticClass()))
        return static_cast<TCommandeModificationArticle*>(ACommande)->Executer(this);
    return inherited::ExecuterCommande(ACommande);
}

RefPtr<IResultat> TNetXi::ExecuterCommandeArticle(const void* AFichier, uint8_t AGenre, uint32_t AIdent)
{
    if (!FTable) return {};
    const bool lecture = EnLecture();
    if (lecture && AGenre == 0 && FBaseXi)
        if (TGestionArticlesInitiauxEtCommandes* g = FBaseXi->GetGestionArticlesInitiauxEtCommandes();
            g && !g->AucunArticleInitialCree(FTable->ClassType()))
            throw EExceptionLectureConflitCommandeCreationArticleInitial(Nom());
    uint32_t numero = 0;
    if (AGenre == 1) {
        numero = FTable->NumeroDeIdent(AIdent);
        if (numero == 0) return {};
    }
    void* tampon = FTable->AllouerTampon(true);
    struct TRendu
    {
        TXiClientServeur_* Table;
        void* Tampon;
        ~TRendu() { Table->LibererTampon(Tampon, true); }
    } rendu{FTable, tampon};
    if (AGenre == 0) ValeursParDefautArticleLu(tampon);
    else if (!ConversionFixeChaqueChamp()) FTable->LireArticle(numero, tampon);
    const RefPtr<IResultat> conversion = ArticleVersMemoire(AFichier, tampon, AGenre);
    if (!lecture && AGenre == 0 && conversion && conversion->EstErreur())
        throw EExceptionArretClientNecessaire(MessageCompletResultat(conversion.Get(), false, QStringLiteral("\r\n")));
    const uint32_t ident = FTable->GetIdentDe(tampon);
    if (AGenre == 0) {
        if (!lecture) Garder(Nom(), [&] { AvantCreation(tampon, ident); });
        numero = FTable->TCustomXi::Creer(tampon);
        if (numero == 0)
            return ErreurDe(Format(LoadResString(SImpossibleCreerArticle), {Nom(), -FTable->DernierResultat()}));
        if (FTable->CompteurIdent() < ident) FTable->SetCompteurIdent(ident);
        if (lecture) return ApresStockageArticle(AFichier, numero, tampon);
        Garder(Nom(), [&] { ApresCreation(numero); });
        return {};
    }
    if (!lecture) Garder(Nom(), [&] { AvantModification(numero, tampon); });
    if (FTable->CompteurIdent() < ident) FTable->SetCompteurIdent(ident);
    // a replay's record is not read again after it, so the article takes its values
    const bool modifie = lecture ? FTable->ModifierSiCoherent(numero, tampon, 1) : FTable->ModifierSiCoherentEnDeplacant(numero, tampon, 1);
    if (!modifie) return ErreurDe(Format(LoadResString(SImpossibleModifierArticle), {Nom(), -FTable->DernierResultat()}));
    if (lecture) return ApresStockageArticle(AFichier, numero, tampon);
    Garder(Nom(), [&] { ApresModification(numero); });
    return {};
}

RefPtr<IResultat> TNetXi::ExecuterSuppressionArticles(std::span<const uint32_t> ANumeros)
{
    if (!FTable || ANumeros.empty()) return {};
    const bool lecture = EnLecture();
    if (!lecture) Garder(Nom(), [&] { AvantSuppression(ANumeros); });
    if (!FTable->TCustomXi::Supprimer(ANumeros))
        return ErreurDe(Format(LoadResString(ANumeros.size() > 1 ? SImpossibleSupprimerArticles : SImpossibleSupprimerArticle),
                               {Nom(), -FTable->DernierResultat()}));
    if (!lecture) Garder(Nom(), [&] { ApresSuppression(ANumeros); });
    return {};
}

// ---- articles as remote parameters

uint32_t TNetXi::PreparerArticleSerialise(uint32_t ANumero, TConteneurParametre* AEnregistrement, bool AVierge)
{
    const void* article = FTable ? TCustomXi::ValeursArticle(FTable, ANumero) : nullptr;
    if (!article) return 0;
    ConvertirArticleVersFichier(article, AEnregistrement, 1, ANumero, AVierge);
    return FTable->GetIdentDe(article);
}

void TNetXi::EcrireArticleParametre(const void* AArticle, IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    // A parameter is a record of its own, not one the table holds: its number comes from its identifier.
    const uint32_t numero = FTable ? FTable->NumeroDeIdent(FTable->GetIdentDe(AArticle)) : 0;
    if (const RefPtr<IResultat> r = ConvertirArticleVersFichier(AArticle, EnregistrementFichier(), 1, numero);
        r && r->EstErreur())
        r->CreerException()->Lever();
    EcrireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
}

void TNetXi::LireArticleParametre(void* AArticle, IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    LireArticleFormateur(AFormateur, AContexte, EnregistrementFichier());
    if (const RefPtr<IResultat> r = ConvertirArticleVersMemoire(EnregistrementFichier(), AArticle, 0); r && r->EstErreur())
        r->CreerException()->Lever();
}

// ---- TPersistanceBidonPourIdentsAuto

uint32_t TPersistanceBidonPourIdentsAuto::Creation(const void* AValeurs)
{
    void* valeurs = const_cast<void*>(AValeurs);
    const uint32_t ident = FTable->NouvelIdent();
    FTable->SetIdentDe(valeurs, ident);
    const uint32_t n = FTable->TCustomXi::Creer(valeurs);
    if (n != 0) return n;
    FTable->SetCompteurIdent(FTable->CompteurIdent() - 1);
    throw EExceptionCreationImpossible(FTable);
}

bool TPersistanceBidonPourIdentsAuto::Modification(uint32_t ANumero, const void* AValeurs)
{
    if (!FTable->ModifierSiCoherent(ANumero, AValeurs, 0)) throw EExceptionModificationImpossible();
    return true;
}

void TPersistanceBidonPourIdentsAuto::Suppression(std::span<const uint32_t> ANumeros)
{
    if (!FTable->TCustomXi::Supprimer(ANumeros))
        throw EExceptionArticleInexistant(FTable, ANumeros.empty() ? 0 : ANumeros[0]);
}

QString TPersistanceBidonPourIdentsAuto::GetNom()
{
    return FTable->ClassName() + LoadResString(SSuffixeTableTmp);
}

// ---- start-up declaration

namespace {

void DeclarerClasses()
{
    DeclarerClassesCommandesModifications();
    DeclarerResultatsBase();
    TErreurAbandonLectureArticle::DeclarerMetaInfoClasse();
    TCommandeModificationArticleElementaire::DeclarerMetaInfoClasse();
    TCommandeSuppressionArticles::DeclarerMetaInfoClasse();
    DeclarerSerialisateursArticles();
}

const TDeclarationsDemarrage GDeclarationsNetXi(&DeclarerClasses);

} // namespace

void DeclarerClassesNetXi()
{
    DeclarerClasses();
}
