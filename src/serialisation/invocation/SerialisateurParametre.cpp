#include "serialisation/invocation/SerialisateurParametre.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/BinaryFormatter.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SConteneurSansStockage,
                  "Erreur interne : le sérialisateur %s ne décrit pas de type local et ne peut pas porter de valeur.");
VW_RESOURCESTRING(SObjetDeClasseInattendue, "L'objet de classe %s n'est pas du type attendu pour ce paramètre.");

namespace {

[[noreturn]] void ErreurLecture()
{
    throw Exception(LoadResString(SErreurLectureDuFlux));
}

bool EstFormat(TypeClasseFormatSerialisation AFormat, TypeClasseFormatSerialisation AClasse)
{
    return AFormat && AFormat->HeriteDe(AClasse);
}

int64_t ArrondirA(int64_t AValeur, int64_t AMultiple)
{
    if (AMultiple <= 1) return AValeur;
    return (AValeur + AMultiple - 1) / AMultiple * AMultiple;
}

void EcrireElementEntier(IFormatter* F, const QString& ANom, int32_t AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireInteger(AValeur);
    F->EcrireFinElement();
}

TSerialisateurParametre* Local(ISerialisateurParametre* AS)
{
    return dynamic_cast<TSerialisateurParametre*>(AS);
}

uint8_t* Octets(void* AAdresse, int64_t ADecalage)
{
    return static_cast<uint8_t*>(AAdresse) + ADecalage;
}

} // namespace

// --- TConteneurParametreStocke ---

TConteneurParametreStocke::TConteneurParametreStocke(const QString& ANom, const TTypeStockage& AStockage)
    : TConteneurParametre(ANom, nullptr), FStockage(AStockage)
{
    const size_t alignement = size_t(std::max(AStockage.Alignement, 8));
    const size_t taille = size_t(std::max(AStockage.Taille, 1));
    FValeur = ::operator new(taille, std::align_val_t(alignement));
    std::memset(FValeur, 0, taille);
    FStockage.Construire(FValeur);
    SetAdresseValeur(FValeur);
}

TConteneurParametreStocke::~TConteneurParametreStocke()
{
    FStockage.Detruire(FValeur);
    ::operator delete(FValeur, std::align_val_t(size_t(std::max(FStockage.Alignement, 8))));
}

// --- TSerialisateurParametre ---

TConteneurParametre* TSerialisateurParametre::CreerConteneur(const QString& ANom)
{
    if (!FStockage.EstDefini()) throw Exception(Format(LoadResString(SConteneurSansStockage), ClassName()));
    return NewObject<TConteneurParametreStocke>(ANom, FStockage);
}

void TSerialisateurParametre::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    if (!AConteneur) return;
    EffacerValeur(AConteneur->AdresseValeur(), ALiberer);
    FreeObject(AConteneur);
}

bool TSerialisateurParametre::EstCompatibleAvec(ISerialisateurParametre* AAutre)
{
    return AAutre && GetTaille() == AAutre->GetTaille() && GetAlignement() == AAutre->GetAlignement();
}

bool TSerialisateurParametre::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    TSerialisateurParametre* autre = Local(AAutre);
    return autre && autre->ClassType() == ClassType() && EstCompatibleAvec(AAutre);
}

void TSerialisateurParametre::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (!EstFormat(AFormat, TFSPourTrace::Classe())) return;
    F->EcrireDebutElement(QStringLiteral("Classe"));
    F->EcrireString(ClassName());
    F->EcrireFinElement();
}

void TSerialisateurParametre::Deserialiser(IFormatter*, TypeClasseFormatSerialisation) {}

// --- Raw ---

TSerialisateurParametreRaw::TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement)
{
    DefinirTailles(ATailleUtile, AAlignement);
}

void TSerialisateurParametreRaw::DefinirTailles(int32_t ATailleUtile, int32_t AAlignement)
{
    if (ATailleUtile < 0 || ATailleUtile > TailleMaxValeurParametre) ErreurLecture();
    if (AAlignement == -1) AAlignement = ATailleUtile;
    if (AAlignement < 0 || AAlignement > 64) ErreurLecture();
    TailleUtile = ATailleUtile;
    Taille = ArrondirTailleEnsemble(ATailleUtile);
    Alignement = AAlignement;
    const auto normaliser = FStockage.Normaliser;
    FStockage = TypeStockageOctets(Taille);
    FStockage.Normaliser = normaliser;
}

void TSerialisateurParametreRaw::CopierValeur(const void* ASource, void* ADestination, bool)
{
    std::memmove(ADestination, ASource, size_t(Taille));
}

void TSerialisateurParametreRaw::EffacerValeur(void* AAdresse, bool)
{
    std::memset(AAdresse, 0, size_t(Taille));
}

void TSerialisateurParametreRaw::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    F->EcrireBuffer(C->AdresseValeur(), TailleUtile);
}

void TSerialisateurParametreRaw::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    F->LireBuffer(C->AdresseValeur(), TailleUtile);
    std::memset(Octets(C->AdresseValeur(), TailleUtile), 0, size_t(Taille - TailleUtile));
    if (FStockage.Normaliser) FStockage.Normaliser(C->AdresseValeur());
}

void TSerialisateurParametreRaw::DefinirNormalisation(void (*ANormaliser)(void*))
{
    FStockage.Normaliser = ANormaliser;
}

bool TSerialisateurParametreRaw::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    auto* autre = dynamic_cast<TSerialisateurParametreRaw*>(AAutre);
    return TSerialisateurParametre::EstIdentiqueA(AAutre) && autre && autre->TailleUtile == TailleUtile;
}

void TSerialisateurParametreRaw::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        EcrireElementEntier(F, QStringLiteral("TailleUtile"), TailleUtile);
        EcrireElementEntier(F, QStringLiteral("Taille"), Taille);
        EcrireElementEntier(F, QStringLiteral("Alignement"), Alignement);
        return;
    }
    F->EcrireInteger(TailleUtile);
    if (!EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) F->EcrireInteger(Alignement);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    const int32_t utile = F->LireInteger();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        DefinirTailles(utile, 0);
        Alignement = Taille;
    } else {
        DefinirTailles(utile, F->LireInteger());
    }
}

// --- TickCountRel ---

int64_t TSerialisateurParametreTickCountRel::VersFlux(TypeGenreConversionTickCountRel AGenre, int64_t AValeur,
                                                      int64_t AMaintenant, int64_t AUtc)
{
    // Wrapping arithmetic: a value from anywhere converts without overflow.
    switch (AGenre) {
    case TypeGenreConversionTickCountRel::gctRelatifAMaintenant:
        return int64_t(uint64_t(AValeur) - uint64_t(AMaintenant));
    case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
        return int64_t(uint64_t(AValeur) + uint64_t(AUtc) - uint64_t(AMaintenant));
    }
    return 0;
}

int64_t TSerialisateurParametreTickCountRel::DepuisFlux(TypeGenreConversionTickCountRel AGenre, int64_t APrecision,
                                                        int64_t AFlux, int64_t AMaintenant, int64_t AUtc)
{
    int64_t v = 0;
    switch (AGenre) {
    case TypeGenreConversionTickCountRel::gctRelatifAMaintenant:
        v = int64_t(uint64_t(AFlux) + uint64_t(AMaintenant));
        break;
    case TypeGenreConversionTickCountRel::gctTickCountAbsolu:
        v = int64_t(uint64_t(AFlux) + uint64_t(AMaintenant) - uint64_t(AUtc));
        break;
    }
    if (APrecision != 0 && APrecision != -1) {
        v = int64_t(uint64_t(v) + uint64_t(APrecision / 2));
        v -= v % APrecision;
    }
    return v;
}

void TSerialisateurParametreTickCountRel::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                       bool)
{
    int64_t valeur = 0;
    CopierValeur(C->AdresseValeur(), &valeur, false);
    F->EcrireInt64(VersFlux(Genre, valeur, int64_t(TickCourantMs()), MsDepuis1601Courant()));
}

void TSerialisateurParametreTickCountRel::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                     bool)
{
    const int64_t flux = F->LireInt64();
    const int64_t valeur = DepuisFlux(Genre, Precision, flux, int64_t(TickCourantMs()), MsDepuis1601Courant());
    CopierValeur(&valeur, C->AdresseValeur(), false);
}

bool TSerialisateurParametreTickCountRel::EstIdentiqueA(ISerialisateurParametre* AAutre)
{
    // Genre and Precision do not travel in every form: the class and sizes say enough.
    return TSerialisateurParametreRaw::EstIdentiqueA(AAutre);
}

void TSerialisateurParametreTickCountRel::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreRaw::Serialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("Genre"));
        F->GetMethodesParametrees()->EcrireValeur(Genre);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("Precision"));
        F->EcrireInt64(Precision);
        F->EcrireFinElement();
        return;
    }
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) return;
    F->GetMethodesParametrees()->EcrireValeur(Genre);
    F->EcrireInt64(Precision);
}

void TSerialisateurParametreTickCountRel::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreRaw::Deserialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe()) || EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) return;
    Genre = F->GetMethodesParametrees()->LireValeur<TypeGenreConversionTickCountRel>();
    Precision = F->LireInt64();
}

// --- Interface ---

TSerialisateurParametreInterface::TSerialisateurParametreInterface(const TGUID& AGuid) : Guid(AGuid)
{
    FStockage = TypeStockageInterface<IInterface>();
}

TSerialisateurParametreInterface::TSerialisateurParametreInterface(const TGUID& AGuid, const TTypeStockage& AStockage)
    : Guid(AGuid)
{
    FStockage = AStockage;
}

void TSerialisateurParametreInterface::CopierValeur(const void* ASource, void* ADestination, bool)
{
    FStockage.EcrireInterface(ADestination, FStockage.LireInterface(ASource));
}

void TSerialisateurParametreInterface::EffacerValeur(void* AAdresse, bool)
{
    FStockage.EcrireInterface(AAdresse, nullptr);
}

void TSerialisateurParametreInterface::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                    TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    IInterface* objet = FStockage.LireInterface(C->AdresseValeur());
    if (AEnPlace && objet) TCustomFormatSerialisation::Serialiser(AFormat, objet, F);
    else F->SerialiserInterface(objet, AFormat);
}

void TSerialisateurParametreInterface::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    IInterface* tenu = FStockage.LireInterface(C->AdresseValeur());
    if (AEnPlace && tenu) {
        TCustomFormatSerialisation::Deserialiser(AFormat, tenu, F);
        return;
    }
    RefPtr<IInterface> lu = F->DeserialiserInterface(AFormat);
    // Kept only when it answers the declared interface.
    void* p = nullptr;
    if (lu && !Guid.EstNul() && (lu->QueryInterface(Guid, &p) != S_OK || !p)) lu = nullptr;
    if (p) static_cast<IInterface*>(lu.Get())->Release();   // p is the same object
    FStockage.EcrireInterface(C->AdresseValeur(), lu.Get());
}

bool TSerialisateurParametreInterface::EstCompatibleAvec(ISerialisateurParametre* AAutre)
{
    if (!TSerialisateurParametre::EstCompatibleAvec(AAutre)) return false;
    const auto autre = Interroger<ISerialisateurParametreInterface>(AAutre);
    return autre && autre->GetGuid() == Guid;
}

void TSerialisateurParametreInterface::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        F->EcrireDebutElement(QStringLiteral("Guid"));
        F->EcrireGUID(Guid);
        F->EcrireFinElement();
        return;
    }
    F->EcrireGUID(Guid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    Guid = F->LireGUID();
}

// --- Object ---

TSerialisateurParametreObject::TSerialisateurParametreObject()
{
    FStockage = TypeStockageObjet<TObject>();
}

TSerialisateurParametreObject::TSerialisateurParametreObject(const TTypeStockage& AStockage, TClass AClasse)
    : FClasse(AClasse)
{
    FStockage = AStockage;
}

void TSerialisateurParametreObject::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    TObject* source = FStockage.LireObjet(ASource);
    TObject* ancien = FStockage.LireObjet(ADestination);
    if (source == ancien) return;
    if (ALiberer) FreeObject(ancien);
    FStockage.EcrireObjet(ADestination, source);
}

void TSerialisateurParametreObject::EffacerValeur(void* AAdresse, bool ALiberer)
{
    if (ALiberer) FreeObject(FStockage.LireObjet(AAdresse));
    FStockage.EcrireObjet(AAdresse, nullptr);
}

void TSerialisateurParametreObject::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                 TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    TObject* objet = FStockage.LireObjet(C->AdresseValeur());
    if (AEnPlace && objet) TCustomFormatSerialisation::SerialiserObjet(AFormat, objet, F);
    else F->SerialiserObjet(objet, AFormat);
}

void TSerialisateurParametreObject::LireValeur(TConteneurParametre* C, IFormatter* F,
                                               TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    TObject* tenu = FStockage.LireObjet(C->AdresseValeur());
    if (AEnPlace && tenu) {
        TCustomFormatSerialisation::DeserialiserObjet(AFormat, tenu, F);
        return;
    }
    // The class read is checked against the declared one before anything is made.
    TObject* lu = F->DeserialiserObjet(AFormat, TExpectedKind{FClasse, nullptr});
    if (!FStockage.EcrireObjet(C->AdresseValeur(), lu)) {
        const QString nom = lu->ClassName();
        FreeObject(lu);
        throw EInvalidCast(Format(LoadResString(SObjetDeClasseInattendue), nom));
    }
}

// --- String ---

TSerialisateurParametreString::TSerialisateurParametreString()
{
    FStockage = DetailStockage::DeBase<QString>();
}

void TSerialisateurParametreString::CopierValeur(const void* ASource, void* ADestination, bool)
{
    *static_cast<QString*>(ADestination) = *static_cast<const QString*>(ASource);
}

void TSerialisateurParametreString::EffacerValeur(void* AAdresse, bool)
{
    static_cast<QString*>(AAdresse)->clear();
}

void TSerialisateurParametreString::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation,
                                                 bool)
{
    F->EcrireString(*static_cast<const QString*>(C->AdresseValeur()));
}

void TSerialisateurParametreString::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    *static_cast<QString*>(C->AdresseValeur()) = F->LireString();
}

// --- Record ---

int32_t TSerialisateurParametreRecord::AjouterChamps(int32_t ANombre)
{
    return InfoChamps.CreerInfoParametres(ANombre);
}

void TSerialisateurParametreRecord::DefinirStockageLocal(const TTypeStockage& AStockage, std::vector<int32_t> AOffsetsLocaux)
{
    FStockage = AStockage;
    FOffsetsLocaux = std::move(AOffsetsLocaux);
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

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneur(const QString& ANom)
{
    TConteneurParametre* c = TSerialisateurParametre::CreerConteneur(ANom);
    c->SetNombreSousConteneurs(InfoChamps.Nombre());
    try {
        for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) c->SetSousConteneurs(k, InfoChamps.Element(k)->CreerConteneur());
    } catch (...) {
        LibererConteneur(c, false);
        throw;
    }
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
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k)
        InfoChamps.Element(k)->EffacerValeur(Octets(AAdresse, OffsetLocal(k)), ALiberer);
}

void TSerialisateurParametreRecord::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                 TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    const int32_t n = InfoChamps.Nombre();
    for (int32_t k = 0; k < n; ++k)
        InfoChamps.Element(k)->CopierValeur(Octets(C->AdresseValeur(), OffsetLocal(k)),
                                            C->GetSousConteneurs(k)->AdresseValeur(), false);
    for (int32_t k = 0; k < n; ++k) InfoChamps.Element(k)->EcrireValeur(C->GetSousConteneurs(k), F, AFormat, AEnPlace);
}

void TSerialisateurParametreRecord::LireValeur(TConteneurParametre* C, IFormatter* F,
                                               TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    for (int32_t k = 0; k < InfoChamps.Nombre(); ++k) {
        TInfoParametreServiceInvocable* champ = InfoChamps.Element(k);
        champ->LireValeur(C->GetSousConteneurs(k), F, AFormat, AEnPlace);
        champ->CopierValeur(C->GetSousConteneurs(k)->AdresseValeur(), Octets(C->AdresseValeur(), OffsetLocal(k)), false);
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

TConteneurParametre* TSerialisateurParametreTableau::CreerConteneur(const QString& ANom)
{
    TConteneurParametre* c = TSerialisateurParametre::CreerConteneur(ANom);
    c->SetNombreSousConteneurs(2);
    try {
        c->SetSousConteneurs(0, SousParametreElements()->CreerConteneur());
        c->SetSousConteneurs(1, SousParametreIndices()->CreerConteneur());
    } catch (...) {
        LibererConteneur(c, false);
        throw;
    }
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

void TSerialisateurParametreTableau::EcrireElements(TConteneurParametre* C, IFormatter* F,
                                                    TypeClasseFormatSerialisation AFormat, bool AEnPlace,
                                                    void* APremier, int64_t ANombre)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    TInfoParametreServiceInvocable* indices = SousParametreIndices();
    const int32_t pas = PasElement();
    F->ReserverTaille(int64_t(TailleElement()) * ANombre);
    for (int64_t i = 0; i < ANombre; ++i) {
        const int32_t indice = int32_t(i);
        indices->CopierValeur(&indice, C->GetSousConteneurs(1)->AdresseValeur(), false);
        elements->CopierValeur(Octets(APremier, i * pas), C->GetSousConteneurs(0)->AdresseValeur(), false);
        elements->EcrireValeur(C->GetSousConteneurs(0), F, AFormat, AEnPlace);
    }
}

void TSerialisateurParametreTableau::LireElements(TConteneurParametre* C, IFormatter* F,
                                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace,
                                                  void* ADestination, int64_t ANombre)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    TInfoParametreServiceInvocable* indices = SousParametreIndices();
    const int32_t pas = PasElement();
    for (int64_t i = 0; i < ANombre; ++i) {
        const int32_t indice = int32_t(i);
        indices->CopierValeur(&indice, C->GetSousConteneurs(1)->AdresseValeur(), false);
        elements->LireValeur(C->GetSousConteneurs(0), F, AFormat, AEnPlace);
        elements->CopierValeur(C->GetSousConteneurs(0)->AdresseValeur(), Octets(ADestination, i * pas), false);
    }
}

void TSerialisateurParametreTableau::VerifierNombreElements(IFormatter* F, int64_t ANombre)
{
    if (ANombre < 0) ErreurLecture();
    TStream* flux = F->GetFlux();
    const int64_t taille = flux ? flux->GetSize() : 0;
    if (ANombre * std::max(TailleElement(), 0) > 4 * taille) ErreurLecture();
    // Each element takes some bytes on the wire: a count beyond what remains cannot be honest.
    const int64_t restant = flux ? flux->Restant() : -1;
    if (restant >= 0 && ANombre > restant / Elements()->TailleMinimaleEncodee()) ErreurLecture();
    if (ANombre > TailleMaxValeurParametre) ErreurLecture();
}

void TSerialisateurParametreTableau::EffacerElements(void* APremier, int64_t ANombre, bool ALiberer)
{
    TInfoParametreServiceInvocable* elements = SousParametreElements();
    const int32_t pas = PasElement();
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
}

// Dynamic arrays: the list is shared on copy; what its elements hold is freed only with the
// last reference.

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
    if (n > 0) EcrireElements(C, F, AFormat, AEnPlace, FStockage.Elements(liste), n);
}

void TSerialisateurParametreTableauDynamique::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                         TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    void* liste = C->AdresseValeur();
    FStockage.Redimensionner(liste, 0);
    const int32_t n = F->LireInteger();
    VerifierNombreElements(F, n);
    if (n == 0) return;
    FStockage.Redimensionner(liste, n);
    LireElements(C, F, AFormat, AEnPlace, FStockage.Elements(liste), n);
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
        if (ANombre == 0) return nullptr;
        FElement = &AElement;
        FTaille = int64_t(AElement.Taille) * ANombre;
        FBloc = ::operator new(size_t(FTaille), std::align_val_t(8));
        std::memset(FBloc, 0, size_t(FTaille));
        for (FNombre = 0; FNombre < ANombre; ++FNombre) AElement.Construire(Octets(FBloc, FNombre * AElement.Taille));
        return FBloc;
    }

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
    c->SetNombreSousConteneurs(2);
    try {
        c->SetSousConteneurs(0, SousParametreElements()->CreerConteneur());
        c->SetSousConteneurs(1, SousParametreIndices()->CreerConteneur());
    } catch (...) {
        LibererConteneur(c, false);
        throw;
    }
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
    void* bloc = c->Allouer(Elements()->Stockage(), n);
    if (n > 0) LireElements(C, F, AFormat, AEnPlace, bloc, n);
    auto* t = static_cast<TypeTableauOuvert*>(C->AdresseValeur());
    t->PtrValeurs = bloc;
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
