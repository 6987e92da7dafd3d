#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "serialisation/invocation/VueOctets.h"
#include <algorithm>
#include <cstring>
#include <typeinfo>

using namespace OutilsSerialisateur;

namespace {

// Whether the elements go through the formatter as one block of bytes.
bool ElementsEnBloc(const TSerialisateurParametre* e, IFormatter* F, int32_t APas)
{
    // Plain values (bytes, integers) whose wire form is their memory form: a binary formatter
    // writes and reads them all at once, the same bytes as one by one (a byte array's elements,
    // one call each, were most of the reading of a record).
    const TClass classe = e->ClassType();
    if (classe != TSerialisateurParametreRaw::StaticClass() && classe != TSerialisateurParametreFlottant::StaticClass())
        return false;
    const auto* brut = static_cast<const TSerialisateurParametreRaw*>(e);
    return brut->TailleUtile > 0 && brut->TailleUtile == brut->Taille && brut->Taille == APas
           && !brut->Stockage().Normaliser && ConversionDynamique<TBinaryFormatter>(F) != nullptr;
}

// The sub-parameters as the element loop leaves them: on the last element.
void NoterDernierElement(TSerialisateurParametreTableau* ATableau, TConteneurParametre* C, const void* AElement,
                         int64_t AIndice)
{
    const int32_t dernier = int32_t(AIndice);
    ATableau->SousParametreIndices()->CopierValeur(&dernier, C->GetSousConteneurs(1)->AdresseValeur(), false);
    ATableau->SousParametreElements()->CopierValeur(AElement, C->GetSousConteneurs(0)->AdresseValeur(), false);
}

// Elements APremierIndice to APremierIndice + ANombre - 1 read at once.
void LireEnBloc(TSerialisateurParametreTableau* ATableau, TConteneurParametre* C, IFormatter* F, void* ADestination,
                int64_t ANombre, int64_t APremierIndice, int32_t APas)
{
    F->LireBuffer(ADestination, ANombre * APas);
    NoterDernierElement(ATableau, C, Octets(ADestination, (ANombre - 1) * APas), APremierIndice + ANombre - 1);
}

// A QByteArray value (its storage as the declarations make it).
bool EstTableauOctets(const TTypeStockage& AStockage)
{
    return AStockage.Construire == &DetailStockage::Construire<QByteArray> && AStockage.Taille == int32_t(sizeof(QByteArray));
}

// The one-byte plain values of a byte array, as declared: counts are checked against them alone.
const TSerialisateurParametre* ElementsOctetsDe(ISerialisateurParametre* AElements)
{
    const TSerialisateurParametre* e = Local(AElements);
    return e && e->ClassType() == TSerialisateurParametreRaw::StaticClass() && e->Stockage().Taille == 1 ? e : nullptr;
}

// A QByteArray of ANombre bytes (its count just read) placed in the block in force for F; false
// when it is not such an array or no block takes it, for the general path to read it.
// VerifierNombreElements' checks come down, for one-byte elements through a binary formatter,
// to the bytes that remain.
bool LireOctetsDansUnBloc(TSerialisateurParametreTableau* ATableau, const TTypeStockage& AStockage,
                          TConteneurParametre* C, IFormatter* F, int32_t ANombre)
{
    if (ANombre <= 0 || ANombre > TailleMaxValeurParametre || !EstTableauOctets(AStockage) || !TBlocOctetsLus::EnVigueur(F))
        return false;
    const TSerialisateurParametre* e = ATableau->ElementsOctets();
    if (!e || !ElementsEnBloc(e, F, 1)) return false;
    const int64_t restant = OctetsRestantsFormateur(F);
    if (restant < 0) return false;
    if (ANombre > restant) ErreurLecture();
    auto& octets = *static_cast<QByteArray*>(C->AdresseValeur());
    if (!TBlocOctetsLus::Lire(F, ANombre, octets)) return false;
    // the sub-parameters left on the last element, as NoterDernierElement leaves them: a byte
    // and the index's four bytes, set here rather than through their serialisers
    *static_cast<char*>(C->GetSousConteneurs(0)->AdresseValeur()) = octets.constData()[ANombre - 1];
    const int32_t dernier = ANombre - 1;
    std::memcpy(C->GetSousConteneurs(1)->AdresseValeur(), &dernier, sizeof(dernier));
    return true;
}

// A byte array of at least this many bytes read from memory, and most of those bytes, is a
// view of their block rather than a copy: an archive of 200 MB was copied once more here.
constexpr int64_t TailleMinVueOctets = int64_t(1) << 20;

bool LireOctetsEnVue(TSerialisateurParametreTableau* ATableau, const TTypeStockage& AStockage, TConteneurParametre* C,
                     IFormatter* F, int32_t ANombre)
{
    if (ANombre < TailleMinVueOctets || !EstTableauOctets(AStockage)) return false;
    const TSerialisateurParametre* e = ATableau->ElementsOctets();
    if (!e || !ElementsEnBloc(e, F, 1)) return false;
    TMemoryStream* flux = ConversionDynamique<TBinaryFormatter>(F)->FluxMemoire();
    // a small part of a larger block would keep the whole block alive
    if (!flux || flux->PositionMemoire() < 0 || flux->TailleMemoire() - flux->PositionMemoire() < ANombre ||
        2 * int64_t(ANombre) < flux->TailleMemoire())
        return false;
    const QByteArray* source = TSourceOctetsLus::Pour(flux->Memory());
    if (!source || source->size() < flux->TailleMemoire()) return false;
    auto& octets = *static_cast<QByteArray*>(C->AdresseValeur());
    octets = VueOctets(*source, qsizetype(flux->PositionMemoire()), ANombre);
    flux->AvancerMemoire(ANombre);
    *static_cast<char*>(C->GetSousConteneurs(0)->AdresseValeur()) = octets.constData()[ANombre - 1];
    const int32_t dernier = ANombre - 1;
    std::memcpy(C->GetSousConteneurs(1)->AdresseValeur(), &dernier, sizeof(dernier));
    return true;
}

} // namespace

// --- arrays ---

TSerialisateurParametreTableau::TSerialisateurParametreTableau()
{
    FSousParametres.CreerInfoParametres(2);
    TInfoParametreServiceInvocable* elements = FSousParametres.Element(0);
    elements->Nom = QStringLiteral("Elements");
    elements->PlusieursParametres = true;
    TInfoParametreServiceInvocable* indices = FSousParametres.Element(1);
    indices->Nom = QStringLiteral("Elements.@Indice");
    indices->PlusieursParametres = true;
    indices->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreRaw>(4, 4)).Get());
}

void TSerialisateurParametreTableau::SetSerialisateurElements(ISerialisateurParametre* AS)
{
    SousParametreElements()->SetSerialisateur(AS);
    NoterElements();
}

void TSerialisateurParametreTableau::NoterElements()
{
    FElementsNotes = SousParametreElements()->Serialisateur();
    FElementsOctets = FElementsNotes ? ElementsOctetsDe(FElementsNotes) : nullptr;
}

const TSerialisateurParametre* TSerialisateurParametreTableau::ElementsOctets() const
{
    // the answer noted for the element serialiser in place, else asked again (it was replaced
    // through the sub-parameter)
    ISerialisateurParametre* e = SousParametreElements()->Serialisateur();
    if (e == FElementsNotes) return FElementsOctets;
    return e ? ElementsOctetsDe(e) : nullptr;
}

TSerialisateurParametre* TSerialisateurParametreTableau::Elements() const
{
    TSerialisateurParametre* s = Local(SousParametreElements()->Serialisateur());
    if (!s) throw Exception(Format(LoadResString(SConteneurSansStockage), ClassName()));
    return s;
}

int32_t TSerialisateurParametreTableau::TailleElement() const
{
    return SousParametreElements()->GetTaille();
}

int32_t TSerialisateurParametreTableau::PasElement() const
{
    return Elements()->Stockage().Taille;
}


void TSerialisateurParametreTableau::CreerConteneursElements(TConteneurParametre* C)
{
    // C is freed when an element's container cannot be made.
    try {
        C->SetNombreSousConteneurs(2);
        C->SetSousConteneurs(0, SousParametreElements()->CreerConteneur());
        C->SetSousConteneurs(1, SousParametreIndices()->CreerConteneur());
    } catch (...) {
        LibererConteneur(C, false);
        throw;
    }
}

TConteneurParametre* TSerialisateurParametreTableau::CreerConteneur(const QString& ANom)
{
    TConteneurParametre* c = TSerialisateurParametre::CreerConteneur(ANom);
    CreerConteneursElements(c);
    return c;
}

void TSerialisateurParametreTableau::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    if (!AConteneur) return;
    if (AConteneur->GetNombreSousConteneurs() == 2) {
        if (TConteneurParametre* i = AConteneur->GetSousConteneurs(1)) SousParametreIndices()->LibererConteneur(i, false);
        if (TConteneurParametre* e = AConteneur->GetSousConteneurs(0)) SousParametreElements()->LibererConteneur(e, false);
    }
    AConteneur->SetNombreSousConteneurs(0);
    TSerialisateurParametre::LibererConteneur(AConteneur, ALiberer);
}

bool TSerialisateurParametreTableau::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    auto* autre = dynamic_cast<TSerialisateurParametreTableau*>(AAutre);
    if (!TSerialisateurParametre::EstIdentiqueA(AAutre) || !autre) return false;
    TSerialisateurParametre* e = Local(SousParametreElements()->Serialisateur());
    return e && e->EstIdentiqueA(autre->SousParametreElements()->Serialisateur());
}

void TSerialisateurParametreTableau::ReprendreDe(TSerialisateurParametre* ADeclare)
{
    TSerialisateurParametre::ReprendreDe(ADeclare);
    auto* declare = dynamic_cast<TSerialisateurParametreTableau*>(ADeclare);
    if (declare && !SousParametreElements()->Serialisateur())
        SetSerialisateurElements(declare->SousParametreElements()->Serialisateur());
}

void TSerialisateurParametreTableau::EcrireElements(TConteneurParametre* C, IFormatter* F,
                                                    TypeClasseFormatSerialisation AFormat, bool AEnPlace,
                                                    void* APremier, int64_t ANombre)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    TInfoParametreServiceInvocable* indices = SousParametreIndices();
    const int32_t pas = PasElement();
    // with a little room past the elements for what follows them (a call's next parameters):
    // once a flow of megabytes is written, a few bytes more would double the stream's room by a
    // copy of it
    constexpr int64_t PlaceApres = 256;
    F->ReserverTaille(int64_t(TailleElement()) * ANombre + PlaceApres);
    if (ANombre > 0 && ElementsEnBloc(Elements(), F, pas)) {
        F->EcrireBuffer(APremier, ANombre * pas);
        // the sub-parameters left as the loop leaves them: on the last element
        const int32_t dernier = int32_t(ANombre - 1);
        indices->CopierValeur(&dernier, C->GetSousConteneurs(1)->AdresseValeur(), false);
        elements->CopierValeur(Octets(APremier, dernier * int64_t(pas)), C->GetSousConteneurs(0)->AdresseValeur(), false);
        return;
    }
    for (int64_t i = 0; i < ANombre; ++i) {
        const int32_t indice = int32_t(i);
        indices->CopierValeur(&indice, C->GetSousConteneurs(1)->AdresseValeur(), false);
        elements->CopierValeur(Octets(APremier, i * pas), C->GetSousConteneurs(0)->AdresseValeur(), false);
        elements->EcrireValeur(C->GetSousConteneurs(0), F, AFormat, AEnPlace);
    }
}

void TSerialisateurParametreTableau::LireElements(TConteneurParametre* C, IFormatter* F,
                                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace,
                                                  void* ADestination, int64_t ANombre, int64_t APremierIndice)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    TInfoParametreServiceInvocable* indices = SousParametreIndices();
    const int32_t pas = PasElement();
    if (ANombre > 0 && ElementsEnBloc(Elements(), F, pas)) {
        LireEnBloc(this, C, F, ADestination, ANombre, APremierIndice, pas);
        return;
    }
    for (int64_t i = 0; i < ANombre; ++i) {
        const int32_t indice = int32_t(APremierIndice + i);
        indices->CopierValeur(&indice, C->GetSousConteneurs(1)->AdresseValeur(), false);
        elements->LireValeur(C->GetSousConteneurs(0), F, AFormat, AEnPlace);
        elements->CopierValeur(C->GetSousConteneurs(0)->AdresseValeur(), Octets(ADestination, i * pas), false);
    }
}

void TSerialisateurParametreTableau::VerifierNombreElements(IFormatter* F, int64_t ANombre)
{
    if (ANombre < 0 || ANombre > TailleMaxValeurParametre) ErreurLecture();
    // A stream that cannot tell its size (a socket, a pipe): the array grows with what is read.
    const int64_t restant = OctetsRestantsFormateur(F);
    if (restant < 0) return;
    TStream* flux = F->GetFlux();
    if (ANombre * std::max(TailleElement(), 0) > 4 * (flux ? flux->GetSize() : 0)) ErreurLecture();
    // Each element takes some bytes on the wire: a count beyond what remains cannot be honest.
    if (ANombre > restant / Elements()->TailleMinimaleEncodee()) ErreurLecture();
}

void TSerialisateurParametreTableau::EffacerElements(void* APremier, int64_t ANombre, bool ALiberer)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    const int32_t pas = PasElement();
    // plain bytes (a byte array's) are zeroed at once: two calls per byte took a third of the
    // time a server spends sending a large answer
    if (auto* brut = dynamic_cast<TSerialisateurParametreRaw*>(elements->Serialisateur());
        brut && typeid(*brut) == typeid(TSerialisateurParametreRaw) && brut->Taille == pas) {
        if (ANombre > 0) std::memset(APremier, 0, size_t(ANombre) * size_t(pas));
        return;
    }
    for (int64_t i = 0; i < ANombre; ++i) elements->EffacerValeur(Octets(APremier, i * pas), ALiberer);
}

void TSerialisateurParametreTableau::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        F->EcrireDebutElement(QStringLiteral("SousParametreElements"));
        TCustomFormatSerialisation::SerialiserObjet(AFormat, SousParametreElements(), F);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("SousParametreIndices"));
        TCustomFormatSerialisation::SerialiserObjet(AFormat, SousParametreIndices(), F);
        F->EcrireFinElement();
        return;
    }
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe()))
        TCustomFormatSerialisation::SerialiserObjet(TFSSerialisationGeneriqueV1SousParametre::Classe(),
                                                    SousParametreElements(), F);
    else TCustomFormatSerialisation::SerialiserObjet(AFormat, SousParametreElements(), F);
}

void TSerialisateurParametreTableau::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    FStockage = TTypeStockage();   // read from a peer: no local type
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe()))
        TCustomFormatSerialisation::DeserialiserObjet(TFSSerialisationGeneriqueV1SousParametre::Classe(),
                                                      SousParametreElements(), F);
    else TCustomFormatSerialisation::DeserialiserObjet(AFormat, SousParametreElements(), F);
    NoterElements();
}

// Dynamic arrays: the list is shared on copy; what its elements hold is freed only with the
// last reference.

TConteneurParametre* TSerialisateurParametreTableauDynamique::CreerConteneurSur(const QString& ANom, void* AAdresse)
{
    if (ClassType() != StaticClass() || !FStockage.EstDefini()) return nullptr;
    TSerialisateurParametre* e = Local(SousParametreElements()->Serialisateur());
    const TClass classe = e ? e->ClassType() : nullptr;
    if (classe != TSerialisateurParametreRaw::StaticClass() && classe != TSerialisateurParametreFlottant::StaticClass()
        && classe != TSerialisateurParametreString::StaticClass())
        return nullptr;
    TConteneurParametre* c = NewObject<TConteneurParametreSur>(ANom, AAdresse);
    CreerConteneursElements(c);
    return c;
}

void TSerialisateurParametreTableauDynamique::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    if (ASource == ADestination) return;
    if (ALiberer) EffacerValeur(ADestination, true);
    FStockage.Copier(ASource, ADestination);
}

void TSerialisateurParametreTableauDynamique::EffacerValeur(void* AAdresse, bool ALiberer)
{
    if (ALiberer && !FStockage.Partage(AAdresse))
        EffacerElements(FStockage.Elements(AAdresse), FStockage.Longueur(AAdresse), true);
    FStockage.Redimensionner(AAdresse, 0);
}

void TSerialisateurParametreTableauDynamique::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                           TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    void* liste = C->AdresseValeur();
    const int64_t n = FStockage.Longueur(liste);
    TBinaryFormatter::VerifierTailleBloc(n);
    F->EcrireInteger(int32_t(n));
    // written from where they lie: the elements are only read
    if (n > 0)
        EcrireElements(C, F, AFormat, AEnPlace,
                       FStockage.ElementsLus ? const_cast<void*>(FStockage.ElementsLus(liste)) : FStockage.Elements(liste), n);
}

void TSerialisateurParametreTableauDynamique::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                         TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    void* liste = C->AdresseValeur();
    FStockage.Redimensionner(liste, 0);
    const int32_t n = F->LireInteger();
    if (n == 0 && EstTableauOctets(FStockage) && ElementsOctets()) return;   // nothing to check: most fields are empty
    if (LireOctetsDansUnBloc(this, FStockage, C, F, n)) return;
    if (LireOctetsEnVue(this, FStockage, C, F, n)) return;
    VerifierNombreElements(F, n);
    if (n == 0) return;
    // the element serialiser looked up once for the whole array (a byte array is read this way
    // for each enciphered field of a record)
    const TSerialisateurParametre* e = Elements();
    const int32_t pas = e->Stockage().Taille;
    const bool enBloc = ElementsEnBloc(e, F, pas);
    LireElementsAnnonces(
        F, n, [&](int64_t ATaille) { FStockage.Redimensionner(liste, ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            void* destination = Octets(FStockage.Elements(liste), ADebut * pas);
            if (enBloc) LireEnBloc(this, C, F, destination, AFin - ADebut, ADebut, pas);
            else LireElements(C, F, AFormat, AEnPlace, destination, AFin - ADebut, ADebut);
        });
}

// Open arrays: what a reader decodes lives in a block that the container owns.

namespace {

class TConteneurParametreTableauOuvert : public TConteneurParametreStocke
{
    VW_CLASS(TConteneurParametreTableauOuvert, TConteneurParametreStocke)
public:
    TConteneurParametreTableauOuvert(const QString& ANom, const TTypeStockage& AStockage)
        : TConteneurParametreStocke(ANom, AStockage) {}
    ~TConteneurParametreTableauOuvert() override { Vider(); }

    void* Allouer(const TTypeStockage& AElement, int64_t ANombre)
    {
        Vider();
        FElement = &AElement;
        return Redimensionner(ANombre);
    }

    // Keeps the elements already there (a block that grows with what is read).
    void* Redimensionner(int64_t ANombre)
    {
        if (ANombre <= FNombre) return FBloc;
        const int64_t t = FElement->Taille;
        void* bloc = ::operator new(size_t(t * ANombre), std::align_val_t(8));
        std::memset(bloc, 0, size_t(t * ANombre));
        for (int64_t i = 0; i < ANombre; ++i) FElement->Construire(Octets(bloc, i * t));
        for (int64_t i = 0; i < FNombre; ++i) {
            if (FElement->Copier) FElement->Copier(Octets(FBloc, i * t), Octets(bloc, i * t));
            else std::memcpy(Octets(bloc, i * t), Octets(FBloc, i * t), size_t(t));
        }
        Vider();
        FBloc = bloc;
        FNombre = ANombre;
        FTaille = t * ANombre;
        return FBloc;
    }

    void* Bloc() const { return FBloc; }

private:
    void Vider()
    {
        if (!FBloc) return;
        for (int64_t i = 0; i < FNombre; ++i) FElement->Detruire(Octets(FBloc, i * FElement->Taille));
        ::operator delete(FBloc, std::align_val_t(8));
        FBloc = nullptr;
        FNombre = 0;
    }

    const TTypeStockage* FElement = nullptr;
    void* FBloc = nullptr;
    int64_t FNombre = 0;
    int64_t FTaille = 0;
};

} // namespace

TSerialisateurParametreTableauOuvert::TSerialisateurParametreTableauOuvert()
{
    FStockage = DetailStockage::DeBase<TypeTableauOuvert>();
}

TConteneurParametre* TSerialisateurParametreTableauOuvert::CreerConteneur(const QString& ANom)
{
    auto* c = NewObject<TConteneurParametreTableauOuvert>(ANom, FStockage);
    CreerConteneursElements(c);
    return c;
}

void TSerialisateurParametreTableauOuvert::CopierValeur(const void* ASource, void* ADestination, bool)
{
    *static_cast<TypeTableauOuvert*>(ADestination) = *static_cast<const TypeTableauOuvert*>(ASource);
}

void TSerialisateurParametreTableauOuvert::EffacerValeur(void* AAdresse, bool ALiberer)
{
    auto* t = static_cast<TypeTableauOuvert*>(AAdresse);
    if (ALiberer && t->PtrValeurs)
        EffacerElements(const_cast<void*>(t->PtrValeurs), int64_t(t->TailleMoinsUn) + 1, true);
}

void TSerialisateurParametreTableauOuvert::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                        TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    const auto* t = static_cast<const TypeTableauOuvert*>(C->AdresseValeur());
    F->EcrireInteger(t->TailleMoinsUn);
    const int64_t n = int64_t(t->TailleMoinsUn) + 1;
    if (n > 0 && t->PtrValeurs) EcrireElements(C, F, AFormat, AEnPlace, const_cast<void*>(t->PtrValeurs), n);
}

void TSerialisateurParametreTableauOuvert::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                      TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    const int32_t h = F->LireInteger();
    const int64_t n = int64_t(h) + 1;   // 64 bits: the highest index may be the largest integer
    VerifierNombreElements(F, n);
    auto* c = dynamic_cast<TConteneurParametreTableauOuvert*>(C);
    if (!c) throw Exception(Format(LoadResString(SConteneurSansStockage), ClassName()));
    const int32_t pas = PasElement();
    c->Allouer(Elements()->Stockage(), 0);
    LireElementsAnnonces(
        F, n, [&](int64_t ATaille) { c->Redimensionner(ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            LireElements(C, F, AFormat, AEnPlace, Octets(c->Bloc(), ADebut * pas), AFin - ADebut, ADebut);
        });
    auto* t = static_cast<TypeTableauOuvert*>(C->AdresseValeur());
    t->PtrValeurs = c->Bloc();
    t->TailleMoinsUn = h;
}

// Fixed arrays.

int32_t TSerialisateurParametreTableauTailleFixe::GetTaille()
{
    return int32_t(std::min<int64_t>(int64_t(NombreElements) * std::max(TailleElement(), 0), TailleMaxValeurParametre));
}

int32_t TSerialisateurParametreTableauTailleFixe::GetAlignement()
{
    return SousParametreElements()->GetAlignement();
}

int64_t TSerialisateurParametreTableauTailleFixe::TailleMinimaleEncodee()
{
    return std::max<int64_t>(int64_t(NombreElements) * Elements()->TailleMinimaleEncodee(), 1);
}

bool TSerialisateurParametreTableauTailleFixe::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    auto* autre = dynamic_cast<TSerialisateurParametreTableauTailleFixe*>(AAutre);
    return TSerialisateurParametreTableau::EstIdentiqueA(AAutre) && autre && autre->NombreElements == NombreElements;
}

void TSerialisateurParametreTableauTailleFixe::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    const int32_t pas = PasElement();
    for (int64_t i = 0; i < NombreElements; ++i)
        elements->CopierValeur(static_cast<const uint8_t*>(ASource) + i * pas, Octets(ADestination, i * pas), ALiberer);
}

void TSerialisateurParametreTableauTailleFixe::EffacerValeur(void* AAdresse, bool ALiberer)
{
    EffacerElements(AAdresse, NombreElements, ALiberer);
}

void TSerialisateurParametreTableauTailleFixe::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                            TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    EcrireElements(C, F, AFormat, AEnPlace, C->AdresseValeur(), NombreElements);
}

void TSerialisateurParametreTableauTailleFixe::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                          TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    LireElements(C, F, AFormat, AEnPlace, C->AdresseValeur(), NombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreTableau::Serialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        EcrireElementEntier(F, QStringLiteral("NombreElements"), NombreElements);
        return;
    }
    if (!EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) F->EcrireInteger(NombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreTableau::Deserialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe()) || EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) return;
    const int32_t n = F->LireInteger();
    if (n < 0 || int64_t(n) * std::max(TailleElement(), 1) > TailleMaxValeurParametre) ErreurLecture();
    NombreElements = n;
}
