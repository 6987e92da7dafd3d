#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/Utf8Bmp.h"
#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include <algorithm>
#include <cstring>
#include <new>

using namespace OutilsSerialisateur;

namespace {

// A QByteArray value (its storage as the declarations make it) of one-byte plain elements,
// whose wire form is their memory form: the length, then the bytes.
bool EstTableauOctetsBruts(const TSerialisateurParametreTableauDynamique* ATableau)
{
    const TTypeStockage& s = ATableau->Stockage();
    if (s.Construire != &DetailStockage::Construire<QByteArray> || s.Taille != int32_t(sizeof(QByteArray))) return false;
    const TSerialisateurParametre* e = ATableau->ElementsOctets();
    if (!e || e->ClassType() != TSerialisateurParametreRaw::StaticClass()) return false;
    const auto* brut = static_cast<const TSerialisateurParametreRaw*>(e);
    return brut->TailleUtile == 1 && brut->Taille == 1 && !brut->Stockage().Normaliser;
}

// The memory stream a binary formatter reads, or nil: its bytes can then be taken where they
// lie, as the formatter's own reads would take them.
TMemoryStream* FluxMemoireBinaire(IFormatter* F)
{
    const TBinaryFormatter* binaire = ConversionDynamique<TBinaryFormatter>(F);
    return binaire ? binaire->FluxMemoire() : nullptr;
}

// A record's fields taken from a memory stream with a cursor of the reader's own, so that its
// position is not stored and loaded again for each field: handed back to the stream before
// anything else reads it or may raise, taken again after.
struct TCurseurMemoire
{
    TMemoryStream* Flux;
    const char* Base = nullptr;
    const char* P = nullptr;
    const char* Fin = nullptr;
    bool Valide = false;   // the position lies within the bytes

    explicit TCurseurMemoire(TMemoryStream* AFlux) : Flux(AFlux) { Reprendre(); }
    void Reprendre()
    {
        Base = Flux->Memory();
        const int64_t pos = Flux->PositionMemoire(), taille = Flux->TailleMemoire();
        // elsewhere nothing is taken here: each read goes through the stream, which refuses it
        Valide = pos >= 0 && pos <= taille;
        P = Base + (Valide ? pos : 0);
        Fin = Valide ? Base + taille : P;
    }
    void Rendre() const
    {
        if (Valide) Flux->AvancerMemoire((P - Base) - Flux->PositionMemoire());
    }
    int64_t Restant() const { return Fin - P; }
    // A field's check, which may refuse the value read: the stream's position handed back then only.
    template <typename N>
    [[gnu::always_inline]] void Normaliser(N ANormaliser, uint8_t* APlace) const
    {
        try {
            ANormaliser(APlace);
        } catch (...) {
            Rendre();
            throw;
        }
    }
};

// A record's fields appended to a memory stream with a cursor of the writer's own, each into
// room taken beforehand: the bytes written are handed to the stream before anything else
// writes to it or may raise (Rendre), and the room is taken again after.
struct TCurseurEcriture
{
    TMemoryStream* Flux;   // nil: every field goes through the formatter
    char* Debut = nullptr;
    char* P = nullptr;
    char* Fin = nullptr;

    // Room for ANombre bytes at P; false, with the bytes written handed back, when the stream
    // has none to give (its position is not its end).
    [[gnu::always_inline]] bool Prendre(int64_t ANombre)
    {
        if (Fin - P >= ANombre) return true;
        return Flux && Agrandir(ANombre);
    }
    bool Agrandir(int64_t ANombre)
    {
        Rendre();
        char* d = Flux->PlaceEnFin(std::max<int64_t>(ANombre, 256));
        if (!d) return false;
        Debut = P = d;
        Fin = d + (Flux->Capacite() - Flux->PositionMemoire());
        return true;
    }
    void Rendre()
    {
        if (P != Debut) Flux->AjouterEcrits(P - Debut);
        Debut = P = Fin = nullptr;
    }
    [[gnu::always_inline]] void Copier(const void* ASource, int64_t ANombre)
    {
        std::memcpy(P, ASource, size_t(ANombre));
        P += ANombre;
    }
};

// The previous record's byte arrays and strings, most often all in one block, let go with one
// atomic operation on that block at the end of the record rather than one each.
struct TLacherGroupe
{
    QArrayData* Bloc = nullptr;
    int32_t Nombre = 0;

    // AValeur (a QByteArray or QString) emptied, as its default value would leave it; its
    // reference to the group's block is kept until the end.
    template <typename TValeur>
    void Lacher(TValeur& AValeur)
    {
        Laisser(AValeur);
        new (&AValeur.data_ptr()) typename TValeur::DataPointer();   // data of its own, if any, are now counted above
    }
    // The same, its place left as it is: the caller zeroes it (an empty value's bytes) next.
    template <typename TValeur>
    void Laisser(TValeur& AValeur)
    {
        typename TValeur::DataPointer& p = AValeur.data_ptr();
        QArrayData* d = p.d_ptr();
        if (!d) return;
        if (!Bloc) Bloc = d;
        if (d == Bloc) ++Nombre;
        else if (!d->deref()) QTypedArrayData<std::remove_cv_t<std::remove_pointer_t<decltype(p.data())>>>::deallocate(d);
    }
    // AValeur let go as by Lacher, then set to the AUnites units at ADonnees in ABloc (which holds
    // a reference for it), without emptying it first.
    template <typename TValeur, typename TBloc, typename TUnite>
    void Remplacer(TValeur& AValeur, TBloc* ABloc, TUnite* ADonnees, qsizetype AUnites)
    {
        typename TValeur::DataPointer& p = AValeur.data_ptr();
        if (QArrayData* d = p.d_ptr()) {
            if (!Bloc) Bloc = d;
            if (d == Bloc) [[likely]] ++Nombre;
            else AValeur = TValeur();
        }
        new (&p) typename TValeur::DataPointer(ABloc, ADonnees, AUnites);
    }
    ~TLacherGroupe()
    {
        if (Nombre > 0) LacherReferencesBloc(Bloc, Nombre);
    }
};

// What a byte array's read leaves in its container's sub-parameters (the last element and its
// index), resolved once for a record's container: nil, the path is walked and checked each time.
struct TFeuillesTableau
{
    char* Element = nullptr;
    int32_t* Indice = nullptr;
    // its element serialiser was still the one its step was made for (else asked at each read)
    bool ElementsVerifies = false;
};

// The leaves of the byte arrays of the last record container read on this thread (a table reads
// all its records through one), in the arrays' order in the read plan; kept while no container
// tree changed (TConteneurParametre::Remaniements), no serialiser of a parameter was replaced
// (TInfoParametreServiceInvocable::ChangementsSerialisateurs) and the plan is the same.
struct TMemoFeuilles
{
    const void* Record = nullptr;
    const TConteneurParametre* Conteneur = nullptr;
    const void* Valeur = nullptr;
    uint64_t Remaniements = 0;
    uint64_t Serialisateurs = 0;
    std::vector<TFeuillesTableau> Feuilles;

    bool Pour(const void* ARecord, const TConteneurParametre* C) const
    {
        return Record == ARecord && Conteneur == C && Valeur == C->AdresseValeur()
               && Remaniements == TConteneurParametre::Remaniements()
               && Serialisateurs == TInfoParametreServiceInvocable::ChangementsSerialisateurs();
    }
};
thread_local TMemoFeuilles MemoFeuilles;
// The same for the last record container written on this thread (a table journals or sends all
// its records through a few), apart from the reads' so that neither resolves the other's again.
thread_local TMemoFeuilles MemoFeuillesEcriture;

// The container at APath from C, or nil where the walk would raise or stop on a nil one.
inline TConteneurParametre* SousConteneurSur(TConteneurParametre* C, const int32_t* AChemin, int32_t AProfondeur)
{
    for (int32_t i = 0; i < AProfondeur && C; ++i) {
        if (AChemin[i] < 0 || AChemin[i] >= C->GetNombreSousConteneurs()) return nullptr;
        C = C->GetSousConteneurs(AChemin[i]);
    }
    return C;
}

// Resolves the leaves of the plan's byte arrays for C, as PrendreTableauOctets checks them; any
// array whose path or container does not pass keeps nil, and is walked each time.
template <typename TEtape>
void ResoudreFeuilles(TMemoFeuilles& AMemo, const void* ARecord, const std::vector<TEtape>& APlan,
                      TConteneurParametre* C)
{
    const uint64_t remaniements = TConteneurParametre::Remaniements();
    const uint64_t serialisateurs = TInfoParametreServiceInvocable::ChangementsSerialisateurs();
    AMemo.Record = nullptr;   // kept for nothing until every array has its leaves
    AMemo.Feuilles.clear();
    for (const TEtape& e : APlan) {
        if (e.Genre != TEtape::TableauOctets) continue;
        TFeuillesTableau& f = AMemo.Feuilles.emplace_back();
        f.ElementsVerifies = e.Tableau->SousParametreElements()->Serialisateur() == e.ElementsNotes;
        TConteneurParametre* sous = SousConteneurSur(C, e.Chemin, e.Profondeur);
        if (!sous || sous->AdresseValeur() != static_cast<uint8_t*>(C->AdresseValeur()) + e.Offset
            || sous->GetNombreSousConteneurs() != 2)
            continue;
        TConteneurParametre* element = sous->GetSousConteneurs(0);
        TConteneurParametre* indice = sous->GetSousConteneurs(1);
        if (!element || !indice) continue;
        f.Element = static_cast<char*>(element->AdresseValeur());
        f.Indice = static_cast<int32_t*>(indice->AdresseValeur());
    }
    AMemo.Record = ARecord;
    AMemo.Conteneur = C;
    AMemo.Valeur = C->AdresseValeur();
    AMemo.Remaniements = remaniements;
    AMemo.Serialisateurs = serialisateurs;
}

// A byte array's length and bytes taken where they lie, into its place (in the record's block
// when one serves); false, with nothing taken, for the array's own read to read or refuse them.
// AFeuilles: the array's leaves resolved beforehand (nil ones: walk the path).
template <typename TEtape>
inline bool PrendreTableauOctets(const TEtape& AEtape, TConteneurParametre* C, TCurseurMemoire& m,
                                 TBlocOctetsLus* ABloc, TLacherGroupe& ALacher, void* APlace,
                                 const TFeuillesTableau* AFeuilles)
{
    if (m.Restant() < 4) return false;
    int32_t n;
    std::memcpy(&n, m.P, 4);
    auto& octets = *static_cast<QByteArray*>(APlace);
    if (n == 0) {   // no element read, whatever their serialiser
        ALacher.Lacher(octets);
        m.P += 4;
        return true;
    }
    const int64_t restant = m.Restant() - 4;
    // a negative or too long length, or one beyond the bytes left: refused by the general path
    if (n < 0 || n > restant || n > TailleMaxValeurParametre) return false;
    // the element serialiser replaced since the step was made: the array reads itself
    if (!AFeuilles->ElementsVerifies && AEtape.Tableau->SousParametreElements()->Serialisateur() != AEtape.ElementsNotes)
        return false;
    char* element;
    void* indice;
    if (AFeuilles->Element) {
        element = AFeuilles->Element;
        indice = AFeuilles->Indice;
    } else {
        // the array's container, from the record's by the step's path
        TConteneurParametre* sous = C;
        for (int32_t i = 0; i < AEtape.Profondeur; ++i) sous = sous->GetSousConteneurs(AEtape.Chemin[i]);
        if (sous->AdresseValeur() != APlace || sous->GetNombreSousConteneurs() != 2) return false;
        element = static_cast<char*>(sous->GetSousConteneurs(0)->AdresseValeur());
        indice = sous->GetSousConteneurs(1)->AdresseValeur();
    }
    const char* p = m.P + 4;
    if (char* copie = ABloc ? ABloc->PlaceOctets(n, restant) : nullptr) {
        ALacher.Remplacer(octets, ABloc->PrendreOctets(copie, p, n), copie, n);
    } else {
        ALacher.Lacher(octets);
        octets = QByteArray(p, n);
    }
    m.P = p + n;
    // the sub-parameters left on the last element, as the array's own read leaves them
    *element = p[n - 1];
    const int32_t dernier = n - 1;
    std::memcpy(indice, &dernier, sizeof(dernier));
    return true;
}

// A plain field of N bytes taken where it lies (one move); false when fewer bytes are left.
template <int N>
inline bool PrendreFixe(uint8_t* APlace, TCurseurMemoire& m)
{
    if (m.Restant() < N) return false;
    std::memcpy(APlace, m.P, N);
    m.P += N;
    return true;
}

// A run of plain fields that lie in the value as on the wire.
inline void CopierSuite(uint8_t* ADestination, const char* ASource, int32_t ATaille)
{
    if (ATaille >= 8 && ATaille <= 16) {
        std::memcpy(ADestination, ASource, 8);
        std::memcpy(ADestination + ATaille - 8, ASource + ATaille - 8, 8);
    } else if (ATaille >= 4 && ATaille < 8) {
        std::memcpy(ADestination, ASource, 4);
        std::memcpy(ADestination + ATaille - 4, ASource + ATaille - 4, 4);
    } else {
        std::memcpy(ADestination, ASource, size_t(ATaille));
    }
}

} // namespace

// --- Record ---

int32_t TSerialisateurParametreRecord::AjouterChamps(int32_t ANombre)
{
    FLecture.clear();
    FChainesEffacees.clear();
    FTableauxEffaces.clear();
    FAutresEffaces.clear();
    FPlagesEffacees.clear();
    return InfoChamps.CreerInfoParametres(ANombre);
}

void TSerialisateurParametreRecord::DefinirStockageLocal(const TTypeStockage& AStockage, std::vector<int32_t> AOffsetsLocaux)
{
    FStockage = AStockage;
    FOffsetsLocaux = std::move(AOffsetsLocaux);
    PreparerLecture();
}

void TSerialisateurParametreRecord::PreparerLecture()
{
    // A table reads each of its records this way: the plain fields (numbers, strings, and the
    // records made only of them) are read into their places with no container nor serialiser
    // in between, as their containers over the value would. The others keep their own read.
    FLecture.clear();
    FChainesEffacees.clear();
    FTableauxEffaces.clear();
    FAutresEffaces.clear();
    FPlagesEffacees.clear();
    FLectureEnMemoire = false;
    const int32_t n = InfoChamps.Nombre();
    if (ClassType() != StaticClass() || !FStockage.EstDefini() || FOffsetsLocaux.size() != size_t(n)) return;
    std::vector<TEtapeLecture> etapes;
    etapes.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        TInfoParametreServiceInvocable* champ = InfoChamps.Element(k);
        TEtapeLecture e;
        e.Offset = FOffsetsLocaux[size_t(k)];
        e.Champ = k;
        e.Serialisateur = champ->Serialisateur();
        e.Info = champ;
        TSerialisateurParametre* local = Local(e.Serialisateur);
        const TClass classe = local ? local->ClassType() : nullptr;
        if (classe == TSerialisateurParametreRaw::StaticClass() || classe == TSerialisateurParametreFlottant::StaticClass()) {
            const auto* brut = static_cast<const TSerialisateurParametreRaw*>(local);
            e.Genre = TEtapeLecture::Octets;
            e.TailleUtile = brut->TailleUtile;
            e.Taille = brut->Taille;
            e.Normaliser = brut->Stockage().Normaliser;
        } else if (classe == TSerialisateurParametreString::StaticClass()) {
            e.Genre = TEtapeLecture::Chaine;
        } else if (classe == TSerialisateurParametreTableauDynamique::StaticClass()) {
            // read over the field's container, which lies on the field (see CreerConteneurSur)
            auto* tableau = static_cast<TSerialisateurParametreTableauDynamique*>(local);
            if (tableau->Stockage().EstDefini() && EstTableauOctetsBruts(tableau)) {
                e.Genre = TEtapeLecture::TableauOctets;
                e.Tableau = tableau;
                e.ElementsNotes = tableau->SousParametreElements()->Serialisateur();
                e.Chemin[0] = k;
                e.Profondeur = 1;
            }
        } else if (classe == StaticClass()) {
            const auto* sous = static_cast<const TSerialisateurParametreRecord*>(local);
            const bool plat = !sous->FLecture.empty() || sous->InfoChamps.Nombre() == 0;
            if (plat && std::all_of(sous->FLecture.begin(), sous->FLecture.end(), [](const TEtapeLecture& s) {
                    return s.Genre != TEtapeLecture::Autre
                           && (s.Genre != TEtapeLecture::TableauOctets || s.Profondeur < TEtapeLecture::ProfondeurMax);
                })) {
                for (TEtapeLecture s : sous->FLecture) {
                    // runs and sizes made again over this record's steps
                    if (s.Genre == TEtapeLecture::Suite) continue;
                    if (s.Genre >= TEtapeLecture::Octets1) s.Genre = TEtapeLecture::Octets;
                    s.Offset += e.Offset;
                    if (s.Genre == TEtapeLecture::TableauOctets) {
                        // the field's container is one level further from this record's
                        std::copy_backward(s.Chemin, s.Chemin + s.Profondeur, s.Chemin + s.Profondeur + 1);
                        s.Chemin[0] = k;
                        ++s.Profondeur;
                    }
                    etapes.push_back(s);
                }
                continue;
            }
        }
        etapes.push_back(e);
    }
    FLectureEnMemoire = std::any_of(etapes.begin(), etapes.end(), [](const TEtapeLecture& s) {
        return s.Genre == TEtapeLecture::Octets || s.Genre == TEtapeLecture::TableauOctets;
    });
    // runs of plain fields, unchanged by their reading, that lie next to each other in the value
    const auto brut = [](const TEtapeLecture& s) {
        return s.Genre == TEtapeLecture::Octets && !s.Normaliser && s.Taille == s.TailleUtile;
    };
    std::vector<TEtapeLecture> plan;
    plan.reserve(etapes.size());
    for (size_t i = 0; i < etapes.size();) {
        size_t j = i + 1;
        if (brut(etapes[i]))
            while (j < etapes.size() && j - i < UINT8_MAX && brut(etapes[j])
                   && etapes[j].Offset == etapes[j - 1].Offset + etapes[j - 1].Taille)
                ++j;
        if (j - i > 1) {
            TEtapeLecture suite;
            suite.Genre = TEtapeLecture::Suite;
            suite.Couvertes = uint8_t(j - i);
            suite.Offset = etapes[i].Offset;
            suite.TailleUtile = etapes[j - 1].Offset + etapes[j - 1].Taille - etapes[i].Offset;
            plan.push_back(suite);
        }
        plan.insert(plan.end(), etapes.begin() + std::ptrdiff_t(i), etapes.begin() + std::ptrdiff_t(j));
        i = j;
    }
    int32_t feuille = 0;
    for (TEtapeLecture& s : plan) {
        if (s.Genre == TEtapeLecture::TableauOctets) s.Feuille = feuille++;
        if (s.Genre == TEtapeLecture::Octets && s.Normaliser && s.Taille == 1 && s.TailleUtile == 1)
            s.Genre = TEtapeLecture::OctetsNormalise1;
        if (!brut(s)) continue;
        switch (s.Taille) {
        case 1: s.Genre = TEtapeLecture::Octets1; break;
        case 2: s.Genre = TEtapeLecture::Octets2; break;
        case 4: s.Genre = TEtapeLecture::Octets4; break;
        case 8: s.Genre = TEtapeLecture::Octets8; break;
        default: break;
        }
    }
    // emptying: the strings' and byte arrays' places let go, the other fields emptied by their
    // serialisers, then every place that lies next to another zeroed at once, whatever its read
    std::vector<TPlageEffacement> plages;
    for (const TEtapeLecture& e : plan) {
        switch (e.Genre) {
        case TEtapeLecture::Suite: break;   // its steps follow
        case TEtapeLecture::Chaine:
            FChainesEffacees.push_back(e.Offset);
            plages.push_back({e.Offset, int32_t(sizeof(QString))});
            break;
        case TEtapeLecture::TableauOctets:
            FTableauxEffaces.push_back(e.Offset);
            plages.push_back({e.Offset, int32_t(sizeof(QByteArray))});
            break;
        case TEtapeLecture::Autre: FAutresEffaces.push_back({e.Offset, e.Info}); break;
        default: plages.push_back({e.Offset, e.Taille}); break;
        }
    }
    std::sort(plages.begin(), plages.end(), [](const TPlageEffacement& A, const TPlageEffacement& B) { return A.Offset < B.Offset; });
    for (const TPlageEffacement& p : plages) {
        if (!FPlagesEffacees.empty() && FPlagesEffacees.back().Offset + FPlagesEffacees.back().Taille == p.Offset)
            FPlagesEffacees.back().Taille += p.Taille;
        else FPlagesEffacees.push_back(p);
    }
    FLecture = std::move(plan);
    // what was resolved for the previous plan no longer holds
    TConteneurParametre::Remanier();
}

bool TSerialisateurParametreRecord::ValeurDeplacable() const
{
    return ClassType() == StaticClass() && FStockage.EstDefini() && FStockage.Taille > 0
           && FOffsetsLocaux.size() == size_t(InfoChamps.Nombre()) && !FLecture.empty()
           && std::none_of(FLecture.begin(), FLecture.end(), [](const TEtapeLecture& e) { return e.Genre == TEtapeLecture::Autre; });
}

TConteneurParametre* TSerialisateurParametreRecord::ConteneurEtape(const TEtapeLecture& AEtape, TConteneurParametre* C)
{
    for (int32_t i = 0; i < AEtape.Profondeur; ++i) C = C->GetSousConteneurs(AEtape.Chemin[i]);
    return C;
}

int32_t TSerialisateurParametreRecord::OffsetLocal(int32_t AChamp) const
{
    return size_t(AChamp) < FOffsetsLocaux.size() ? FOffsetsLocaux[size_t(AChamp)] : InfoChamps.Element(AChamp)->Offset;
}

int32_t TSerialisateurParametreRecord::GetAlignement()
{
    if (EstPacke) return 1;
    int32_t a = 0;
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) a = std::max(a, InfoChamps.Element(k)->GetAlignement());
    return a;
}

bool TSerialisateurParametreRecord::EstGere()
{
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k)
        if (InfoChamps.Element(k)->EstGere()) return true;
    return false;
}

int64_t TSerialisateurParametreRecord::TailleMinimaleEncodee()
{
    int64_t t = 0;
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k)
        if (auto* s = Local(InfoChamps.Element(k)->Serialisateur())) t += s->TailleMinimaleEncodee();
    return std::max<int64_t>(t, 1);
}

bool TSerialisateurParametreRecord::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    auto* autre = dynamic_cast<TSerialisateurParametreRecord*>(AAutre);
    if (!TSerialisateurParametre::EstIdentiqueA(AAutre) || !autre || autre->InfoChamps.Nombre() != InfoChamps.Nombre())
        return false;
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
        TSerialisateurParametre* s = Local(InfoChamps.Element(k)->Serialisateur());
        if (!s || !s->EstIdentiqueA(autre->InfoChamps.Element(k)->Serialisateur())) return false;
    }
    return true;
}

void TSerialisateurParametreRecord::CalculerDispositionChamps()
{
    int64_t a = 0;
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
        TInfoParametreServiceInvocable* c = InfoChamps.Element(k);
        const int64_t offset = EstPacke ? a : ArrondirA(a, c->GetAlignement());
        a = offset + std::max(c->GetTaille(), 0);
        if (a > TailleMaxValeurParametre) ErreurLecture();
        c->Offset = int32_t(offset);
    }
    Taille = int32_t(EstPacke ? a : ArrondirA(a, GetAlignement()));
    PreparerLecture();
}

void TSerialisateurParametreRecord::DeduireCompacite()
{
    bool decide = false, packe = false;
    int64_t a = 0;
    auto tester = [&](int64_t AOffset, int64_t AAlignement) {
        const int64_t d = ArrondirA(a, AAlignement);
        if (decide || a == d) return;
        if (AOffset == d) {
            packe = false;
            decide = true;
        } else if (AOffset == a) {
            packe = true;
            decide = true;
        }
    };
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
        TInfoParametreServiceInvocable* c = InfoChamps.Element(k);
        tester(c->Offset, c->GetAlignement());
        a = int64_t(c->Offset) + c->GetTaille();
    }
    tester(Taille, GetAlignement());
    EstPacke = packe;
}

void TSerialisateurParametreRecord::CreerConteneursChamps(TConteneurParametre* C)
{
    // A local declaration places each field in the value: its container can be the field itself,
    // so that reading a record reads each field in place and writing copies nothing first.
    // C is freed when a field's container cannot be made.
    const bool surPlace = FStockage.EstDefini() && FOffsetsLocaux.size() == size_t(InfoChamps.Nombre());
    try {
        C->SetNombreSousConteneurs(InfoChamps.Nombre());
        for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
            TInfoParametreServiceInvocable* champ = InfoChamps.Element(k);
            TConteneurParametre* s = nullptr;
            if (surPlace)
                if (TSerialisateurParametre* local = Local(champ->Serialisateur()))
                    s = local->CreerConteneurSur(champ->Nom, Octets(C->AdresseValeur(), OffsetLocal(k)));
            C->SetSousConteneurs(k, s ? s : champ->CreerConteneur());
        }
    } catch (...) {
        LibererConteneur(C, false);
        throw;
    }
}

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneur(const QString& ANom)
{
    TConteneurParametre* c = TSerialisateurParametre::CreerConteneur(ANom);
    CreerConteneursChamps(c);
    return c;
}

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneurSur(const QString& ANom, void* AAdresse)
{
    if (ClassType() != StaticClass() || !FStockage.EstDefini() || FOffsetsLocaux.size() != size_t(InfoChamps.Nombre()))
        return nullptr;
    TConteneurParametre* c = NewObject<TConteneurParametreSur>(ANom, AAdresse);
    CreerConteneursChamps(c);
    return c;
}

void TSerialisateurParametreRecord::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    if (!AConteneur) return;
    // The fields' containers hold copies of what the record holds: only the record frees.
    for (int32_t k = 0; k < AConteneur->GetNombreSousConteneurs(); ++k)
        if (TConteneurParametre* s = AConteneur->GetSousConteneurs(k)) InfoChamps.Element(k)->LibererConteneur(s, false);
    AConteneur->SetNombreSousConteneurs(0);
    TSerialisateurParametre::LibererConteneur(AConteneur, ALiberer);
}

void TSerialisateurParametreRecord::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
        const int32_t o = OffsetLocal(k);
        InfoChamps.Element(k)->CopierValeur(static_cast<const uint8_t*>(ASource) + o, Octets(ADestination, o), ALiberer);
    }
}

void TSerialisateurParametreRecord::EffacerValeur(void* AAdresse, bool ALiberer)
{
    if (!FLecture.empty()) {
        // its plain fields, strings and byte arrays emptied in place as their serialisers empty
        // them (freeing or not, they hold nothing else), without a call for each; a table clears
        // a record so at every change it writes or replays; its strings and byte arrays, most
        // often read into one block, let go of it at once; an empty string or byte array is all
        // zeros, as a plain field, so that the places next to each other are zeroed at once
        // the other fields first: one that throws leaves the strings and byte arrays whole
        for (const TAutreEffacement& e : FAutresEffaces) e.Info->EffacerValeur(Octets(AAdresse, e.Offset), ALiberer);
        TLacherGroupe lacher;
        for (const int32_t o : FChainesEffacees) lacher.Laisser(*reinterpret_cast<QString*>(Octets(AAdresse, o)));
        for (const int32_t o : FTableauxEffaces) lacher.Laisser(*reinterpret_cast<QByteArray*>(Octets(AAdresse, o)));
        for (const TPlageEffacement& p : FPlagesEffacees) {
            uint8_t* place = Octets(AAdresse, p.Offset);
            if (p.Taille <= int32_t(sizeof(uint64_t))) {
                static constexpr uint64_t Zero = 0;
                CopierOctetsCourts(place, &Zero, p.Taille);
            } else std::memset(place, 0, size_t(p.Taille));
        }
        return;
    }
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k)
        InfoChamps.Element(k)->EffacerValeur(Octets(AAdresse, OffsetLocal(k)), ALiberer);
}

void TSerialisateurParametreRecord::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                 TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    if (!FLecture.empty()) {
        // the plan the reads follow, backwards: plain fields and strings written from their
        // places as their serialisers write them (a run of plain fields at once), the others
        // through their containers; a table writes each record it journals or sends so
        const uint8_t* valeur = static_cast<const uint8_t*>(C->AdresseValeur());
        int8_t binaire = -1;   // asked of the formatter at the first byte array
        // a binary formatter over a memory stream: the fields written in place as it writes
        // them (numbers as they lie, strings in UTF-8 after their length), without a call each
        TMemoryStream* memoire = FluxMemoireBinaire(F);
        const bool utf8 = memoire && F->GetEncodage() == QStringConverter::Utf8;
        if (memoire) binaire = 1;
        TCurseurEcriture c{memoire};
        struct TRendu
        {
            TCurseurEcriture& C;
            ~TRendu() { C.Rendre(); }
        } rendu{c};
        // the byte arrays' leaves, resolved at the first array written whole
        TMemoFeuilles* memo = nullptr;
        const TFeuillesTableau* feuilles = nullptr;
        const TEtapeLecture* const fin = FLecture.data() + FLecture.size();
        for (const TEtapeLecture* e = FLecture.data(); e != fin; ++e) {
            const uint8_t* place = valeur + e->Offset;
            switch (e->Genre) {
            case TEtapeLecture::Suite:
                if (c.Prendre(e->TailleUtile)) c.Copier(place, e->TailleUtile);
                else F->EcrireBuffer(place, e->TailleUtile);
                e += e->Couvertes;
                break;
            case TEtapeLecture::Octets:
            case TEtapeLecture::Octets1:
            case TEtapeLecture::Octets2:
            case TEtapeLecture::Octets4:
            case TEtapeLecture::Octets8:
            case TEtapeLecture::OctetsNormalise1:
                if (c.Prendre(e->TailleUtile)) c.Copier(place, e->TailleUtile);
                else F->EcrireBuffer(place, e->TailleUtile);
                break;
            case TEtapeLecture::Chaine: {
                const QString& chaine = *reinterpret_cast<const QString*>(place);
                // the short strings without surrogates, as the formatter encodes them
                if (utf8 && chaine.size() <= 256) {
                    const int64_t n = Utf8Bmp::Taille(chaine);
                    if (n >= 0 && c.Prendre(4 + n)) {
                        const int32_t n32 = int32_t(n);
                        c.Copier(&n32, 4);
                        c.P = Utf8Bmp::Ecrire(chaine, n, c.P);
                        break;
                    }
                }
                c.Rendre();
                F->EcrireString(chaine);
                break;
            }
            case TEtapeLecture::TableauOctets:
                if (binaire < 0) binaire = ConversionDynamique<TBinaryFormatter>(F) != nullptr;
                if (binaire && !memo) {
                    memo = &MemoFeuillesEcriture;
                    if (!memo->Pour(this, C)) ResoudreFeuilles(*memo, this, FLecture, C);
                    feuilles = memo->Feuilles.data();
                }
                // while its elements are still the plain bytes the step was made for: known from
                // the leaves while no serialiser was replaced, as the reads know it (the walk to
                // the element serialiser misses the cache at every record)
                if (binaire
                    && (feuilles[e->Feuille].ElementsVerifies
                        || e->Tableau->SousParametreElements()->Serialisateur() == e->ElementsNotes)) {
                    // its length and its bytes at once, as the array writes them to a binary
                    // formatter, the sub-parameters left on the last element as it leaves them
                    const auto& octets = *reinterpret_cast<const QByteArray*>(place);
                    // resolved: the array's container lies over its place, its two leaves known
                    const TFeuillesTableau& f = feuilles[e->Feuille];
                    TConteneurParametre* sous = nullptr;
                    if (!f.Element) {
                        sous = ConteneurEtape(*e, C);
                        if (sous->AdresseValeur() != place) {
                            c.Rendre();
                            e->Info->CopierValeur(place, sous->AdresseValeur(), false);
                        }
                    }
                    const int64_t n = octets.size();
                    TBinaryFormatter::VerifierTailleBloc(n);
                    if (c.Prendre(4 + n)) {
                        const int32_t n32 = int32_t(n);
                        c.Copier(&n32, 4);
                        c.Copier(octets.constData(), n);
                    } else {
                        F->EcrireInteger(int32_t(n));
                        if (n > 0) {
                            F->ReserverTaille(n);
                            F->EcrireBuffer(octets.constData(), n);
                        }
                    }
                    if (n > 0) {
                        char* element = f.Element ? f.Element : static_cast<char*>(sous->GetSousConteneurs(0)->AdresseValeur());
                        void* indice = f.Element ? static_cast<void*>(f.Indice) : sous->GetSousConteneurs(1)->AdresseValeur();
                        *element = octets.constData()[n - 1];
                        const int32_t dernier = int32_t(n - 1);
                        std::memcpy(indice, &dernier, sizeof(dernier));
                    }
                    break;
                }
                [[fallthrough]];
            case TEtapeLecture::Autre: {
                c.Rendre();
                TConteneurParametre* sous =
                    e->Genre == TEtapeLecture::Autre ? C->GetSousConteneurs(e->Champ) : ConteneurEtape(*e, C);
                if (sous->AdresseValeur() != place) e->Info->CopierValeur(place, sous->AdresseValeur(), false);
                e->Serialisateur->EcrireValeur(sous, F, AFormat, AEnPlace);
                // that write may have changed the containers, or written another record on this thread
                if (memo && !memo->Pour(this, C)) {
                    ResoudreFeuilles(*memo, this, FLecture, C);
                    feuilles = memo->Feuilles.data();
                }
                break;
            }
            }
        }
        return;
    }
    const int32_t n = InfoChamps.Nombre();
    for (int32_t k = 0; k < n; ++k) {
        void* champ = Octets(C->AdresseValeur(), OffsetLocal(k));
        void* sous = C->GetSousConteneurs(k)->AdresseValeur();
        if (sous != champ) InfoChamps.Element(k)->CopierValeur(champ, sous, false);
    }
    for (int32_t k = 0; k < n; ++k) InfoChamps.Element(k)->EcrireValeur(C->GetSousConteneurs(k), F, AFormat, AEnPlace);
}

void TSerialisateurParametreRecord::LireValeur(TConteneurParametre* C, IFormatter* F,
                                               TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    void* valeur = C->AdresseValeur();
    if (!FLecture.empty() || InfoChamps.Nombre() == 0) {
        // through a binary formatter over memory, the bytes are taken where they lie: the same
        // bytes and position as its reads, without a virtual call for each field
        if (TMemoryStream* memoire = FLectureEnMemoire ? FluxMemoireBinaire(F) : nullptr) {
            TCurseurMemoire m(memoire);
            TBlocOctetsLus* bloc = TBlocOctetsLus::Pour(F);
            TLacherGroupe lacher;
            int8_t utf8 = -1;   // asked of the formatter at the first string
            // the byte arrays' leaves
            TMemoFeuilles& memo = MemoFeuilles;
            if (!memo.Pour(this, C)) ResoudreFeuilles(memo, this, FLecture, C);
            // by each array's index rather than a pointer moved at each (empty ones included), and
            // nothing to carry over when the leaves are resolved again
            const TFeuillesTableau* feuilles = memo.Feuilles.data();
            const TEtapeLecture* const fin = FLecture.data() + FLecture.size();
            for (const TEtapeLecture* e = FLecture.data(); e != fin; ++e) {
                uint8_t* place = Octets(valeur, e->Offset);
                int32_t n;
                switch (e->Genre) {
                case TEtapeLecture::Suite:
                    // else its steps read them one by one, and refuse what is missing
                    if (e->TailleUtile <= m.Restant()) {
                        CopierSuite(place, m.P, e->TailleUtile);
                        m.P += e->TailleUtile;
                        e += e->Couvertes;
                    }
                    break;
                // a plain field of the common sizes; else as any other, which refuses what is missing
                case TEtapeLecture::Octets1:
                    if (PrendreFixe<1>(place, m)) break;
                    [[fallthrough]];
                case TEtapeLecture::Octets2:
                    if (e->Genre == TEtapeLecture::Octets2 && PrendreFixe<2>(place, m)) break;
                    [[fallthrough]];
                case TEtapeLecture::Octets4:
                    if (e->Genre == TEtapeLecture::Octets4 && PrendreFixe<4>(place, m)) break;
                    [[fallthrough]];
                case TEtapeLecture::Octets8:
                    if (e->Genre == TEtapeLecture::Octets8 && PrendreFixe<8>(place, m)) break;
                    [[fallthrough]];
                case TEtapeLecture::OctetsNormalise1:
                    if (e->Genre == TEtapeLecture::OctetsNormalise1 && PrendreFixe<1>(place, m)) {
                        m.Normaliser(e->Normaliser, place);
                        break;
                    }
                    [[fallthrough]];
                case TEtapeLecture::Octets:
                    if (e->TailleUtile <= m.Restant()) {
                        CopierOctetsCourts(place, m.P, e->TailleUtile);
                        m.P += e->TailleUtile;
                    } else {
                        m.Rendre();
                        F->LireBuffer(place, e->TailleUtile);   // raises on what is missing
                        m.Reprendre();
                    }
                    if (e->Taille != e->TailleUtile) std::memset(place + e->TailleUtile, 0, size_t(e->Taille - e->TailleUtile));
                    if (e->Normaliser) m.Normaliser(e->Normaliser, place);
                    break;
                case TEtapeLecture::Chaine: {
                    auto& chaine = *reinterpret_cast<QString*>(place);
                    if (m.Restant() >= 4) {
                        std::memcpy(&n, m.P, 4);
                        if (n == 0) {
                            lacher.Lacher(chaine);
                            m.P += 4;
                            break;
                        }
                        if (utf8 < 0) utf8 = F->GetEncodage() == QStringConverter::Utf8;
                        // decoded where it lies (into the record's block when one serves);
                        // anything else than one- to three-byte characters, and any other
                        // encoding, as the formatter decodes it
                        if (utf8 && n > 0 && n <= m.Restant() - 4) {
                            if (char16_t* unites = bloc ? bloc->PlaceChaine(n, m.Restant() - 4) : nullptr) {
                                const qsizetype u = Utf8Bmp::DecoderDans(m.P + 4, n, unites);
                                if (u >= 0) {
                                    lacher.Remplacer(chaine, bloc->PrendreChaine(unites, u), unites, u);
                                    m.P += 4 + n;
                                    break;
                                }
                            }
                            if (Utf8Bmp::Decoder(m.P + 4, n, chaine)) {
                                m.P += 4 + n;
                                break;
                            }
                        }
                    }
                    m.Rendre();
                    chaine = F->LireString();
                    m.Reprendre();
                    break;
                }
                case TEtapeLecture::TableauOctets: {
                    if (PrendreTableauOctets(*e, C, m, bloc, lacher, place, feuilles + e->Feuille)) break;
                    [[fallthrough]];
                }
                case TEtapeLecture::Autre: {
                    m.Rendre();
                    TConteneurParametre* sous =
                        e->Genre == TEtapeLecture::Autre ? C->GetSousConteneurs(e->Champ) : ConteneurEtape(*e, C);
                    e->Serialisateur->LireValeur(sous, F, AFormat, AEnPlace);
                    if (sous->AdresseValeur() != place) e->Info->CopierValeur(sous->AdresseValeur(), place, false);
                    m.Reprendre();
                    // that read may have changed the containers, or read another record on this thread
                    if (!memo.Pour(this, C)) {
                        ResoudreFeuilles(memo, this, FLecture, C);
                        feuilles = memo.Feuilles.data();
                    }
                    break;
                }
                default: Q_UNREACHABLE();   // every step has one of the kinds above: no range check
                }
            }
            m.Rendre();
            return;
        }
        for (const TEtapeLecture& e : FLecture) {
            uint8_t* place = Octets(valeur, e.Offset);
            switch (e.Genre) {
            case TEtapeLecture::Octets:
            case TEtapeLecture::Octets1:
            case TEtapeLecture::Octets2:
            case TEtapeLecture::Octets4:
            case TEtapeLecture::Octets8:
            case TEtapeLecture::OctetsNormalise1:
                F->LireBuffer(place, e.TailleUtile);
                if (e.Taille != e.TailleUtile) std::memset(place + e.TailleUtile, 0, size_t(e.Taille - e.TailleUtile));
                if (e.Normaliser) e.Normaliser(place);
                break;
            case TEtapeLecture::Chaine:
                *reinterpret_cast<QString*>(place) = F->LireString();
                break;
            case TEtapeLecture::Suite: break;   // its steps follow
            case TEtapeLecture::TableauOctets:
            case TEtapeLecture::Autre: {
                TConteneurParametre* sous =
                    e.Genre == TEtapeLecture::Autre ? C->GetSousConteneurs(e.Champ) : ConteneurEtape(e, C);
                e.Serialisateur->LireValeur(sous, F, AFormat, AEnPlace);
                if (sous->AdresseValeur() != place) e.Info->CopierValeur(sous->AdresseValeur(), place, false);
                break;
            }
            }
        }
        return;
    }
    const int32_t n = InfoChamps.Nombre();
    const size_t locaux = FOffsetsLocaux.size();
    for (int32_t k = 0; k < n; ++k) {
        TInfoParametreServiceInvocable* champ = InfoChamps.Element(k);
        TConteneurParametre* sous = C->GetSousConteneurs(k);
        champ->Serialisateur()->LireValeur(sous, F, AFormat, AEnPlace);
        void* destination = Octets(valeur, size_t(k) < locaux ? FOffsetsLocaux[size_t(k)] : champ->Offset);
        if (sous->AdresseValeur() != destination) champ->CopierValeur(sous->AdresseValeur(), destination, false);
    }
}

void TSerialisateurParametreRecord::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        EcrireElementEntier(F, QStringLiteral("Taille"), Taille);
        F->EcrireDebutElement(QStringLiteral("InfoChamps"));
        InfoChamps.SerialiserPourTrace(F, AFormat);
        F->EcrireFinElement();
        return;
    }
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        F->EcrireInteger(Taille);
        InfoChamps.Serialiser(F, TFSSerialisationGeneriqueV1SousParametre::Classe());
        return;
    }
    F->EcrireBoolean(EstPacke);
    InfoChamps.Serialiser(F, AFormat);
}

void TSerialisateurParametreRecord::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    FOffsetsLocaux.clear();
    FLecture.clear();
    FChainesEffacees.clear();
    FTableauxEffaces.clear();
    FAutresEffaces.clear();
    FPlagesEffacees.clear();
    FStockage = TTypeStockage();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        (void)F->LireInteger();
        EstPacke = false;
        InfoChamps.Deserialiser(F, TFSSerialisationGeneriqueV1SousParametre::Classe());
    } else {
        EstPacke = F->LireBoolean();
        InfoChamps.Deserialiser(F, AFormat);
    }
    // The V1 form drops the offsets: they follow from the fields as in the other form.
    CalculerDispositionChamps();
}
