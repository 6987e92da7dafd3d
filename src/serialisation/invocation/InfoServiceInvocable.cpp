#include "serialisation/invocation/InfoServiceInvocable.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/ContexteAppel.h"
#include "serialisation/invocation/SerialisateurParametre.h"
#include <algorithm>

VW_RESOURCESTRING(SSerialisateursIncompatibles, "Les types sérialisateurs de paramètres sont incompatibles.");
VW_RESOURCESTRING(SCheminCouplageInvalide, "Le couplage de paramètres désigne un conteneur inexistant.");
VW_RESOURCESTRING(SDescriptionIncompatible,
                  "La description du service %s reçue de l'interlocuteur ne correspond pas à sa déclaration locale : %s");
VW_RESOURCESTRING(SDiffGuid, "elle décrit le service %s.");
VW_RESOURCESTRING(SDiffNombreMethodes, "elle compte %d méthodes au lieu de %d.");
VW_RESOURCESTRING(SDiffNombreParametres, "la méthode %s y a %d paramètres au lieu de %d.");
VW_RESOURCESTRING(SDiffValeurRetour, "la méthode %s n'y est pas du même genre (fonction ou procédure).");
VW_RESOURCESTRING(SDiffModes, "le paramètre %s de la méthode %s n'y est pas passé de la même façon.");
VW_RESOURCESTRING(SDiffCouplages, "les couplages des paramètres de la méthode %s y sont autres.");
VW_RESOURCESTRING(SDiffSerialisateur,
                  "le paramètre %s de la méthode %s y a le sérialisateur %s de %d octets au lieu de %s de %d octets.");

namespace {
constexpr uint8_t BitEntrant = 1, BitSortant = 2, BitParReference = 4, BitRegles32En64 = 8;
constexpr int64_t TailleMaxCadre = int64_t(1) << 30;

int32_t ArrondirA(int32_t AValeur, int32_t AMultiple)
{
    return (AValeur + AMultiple - 1) / AMultiple * AMultiple;
}

bool TailleRegistre(int32_t T)
{
    return T == 1 || T == 2 || T == 4 || T == 8;
}

QString NomClasseSerialisateur(ISerialisateurParametre* S)
{
    if (!S) return QStringLiteral("NIL");
    if (auto* o = dynamic_cast<TObject*>(S)) return o->ClassName();
    return QStringLiteral("?");
}
} // namespace

// --- TInfoParametreServiceInvocable ---

void TInfoParametreServiceInvocable::SetSerialisateur(ISerialisateurParametre* AS)
{
    if (AS && FSerialisateur && !AS->EstCompatibleAvec(FSerialisateur.Get()))
        throw Exception(LoadResString(SSerialisateursIncompatibles));
    if (FSerialisateur.Get() != AS) NoterChangementSerialisateur();
    FSerialisateur = AS;
}

TConteneurParametre* TInfoParametreServiceInvocable::CreerConteneur()
{
    return FSerialisateur->CreerConteneur(Nom);
}

void TInfoParametreServiceInvocable::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    FSerialisateur->LibererConteneur(AConteneur, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    FSerialisateur->CopierValeur(ASource, ADestination, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::EffacerValeur(void* AAdresse, bool ALiberer)
{
    FSerialisateur->EffacerValeur(AAdresse, ALiberer && !NePasLibererLaValeur);
}

void TInfoParametreServiceInvocable::EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    FSerialisateur->EcrireValeur(AConteneur, AFormateur, AFormat, AEnPlace);
}

void TInfoParametreServiceInvocable::LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat, bool AEnPlace)
{
    FSerialisateur->LireValeur(AConteneur, AFormateur, AFormat, AEnPlace);
}

int32_t TInfoParametreServiceInvocable::GetTaille() const
{
    return FSerialisateur ? FSerialisateur->GetTaille() : 0;
}

int32_t TInfoParametreServiceInvocable::GetAlignement() const
{
    return FSerialisateur ? FSerialisateur->GetAlignement() : 0;
}

bool TInfoParametreServiceInvocable::EstGere() const
{
    return FSerialisateur && FSerialisateur->EstGere();
}

int32_t TInfoParametreServiceInvocable::GetNombreArguments() const
{
    return FSerialisateur ? FSerialisateur->GetNombreArguments() : 1;
}

bool TInfoParametreServiceInvocable::EstFlottant() const
{
    if (Modes.Contient(TypeModeParametre::mpParReference)) return false;
    return FSerialisateur && FSerialisateur->EstFlottant();
}

bool TInfoParametreServiceInvocable::EstEntreeSortie() const
{
    return Modes.Octet() == (BitEntrant | BitSortant);
}

// --- TypeListeInfoParametresServiceInvocable ---

int32_t TypeListeInfoParametresServiceInvocable::CreerInfoParametres(int32_t ANombreParametres)
{
    const int32_t premier = Nombre();
    if (ANombreParametres > 0) TInfoParametreServiceInvocable::NoterChangementSerialisateur();
    for (int32_t i = 0; i < ANombreParametres; ++i)
        FInfoParametres.push_back(NewObject<TInfoParametreServiceInvocable>());
    return premier;
}

void TypeListeInfoParametresServiceInvocable::Vider()
{
    if (!FInfoParametres.empty()) TInfoParametreServiceInvocable::NoterChangementSerialisateur();
    for (TInfoParametreServiceInvocable* p : std::exchange(FInfoParametres, {}))
        FreeObject(p);
}

// --- TypeInfoCouplageParametresServiceInvocable ---

namespace {
TConteneurParametre* SuivreChemin(const std::vector<int32_t>& AChemin, TConteneurParametre* const* AConteneurs,
                                  int32_t ANombre)
{
    if (AChemin.empty() || AChemin[0] < 0 || AChemin[0] >= ANombre)
        throw Exception(LoadResString(SCheminCouplageInvalide));
    TConteneurParametre* c = AConteneurs[size_t(AChemin[0])];
    for (size_t i = 1; i < AChemin.size(); ++i) {
        if (!c || AChemin[i] < 0 || AChemin[i] >= c->GetNombreSousConteneurs())
            throw Exception(LoadResString(SCheminCouplageInvalide));
        c = c->GetSousConteneurs(AChemin[i]);
    }
    if (!c) throw Exception(LoadResString(SCheminCouplageInvalide));
    return c;
}
} // namespace

void TypeInfoCouplageParametresServiceInvocable::CouplerConteneurs(TConteneurParametre* const* AConteneurs,
                                                                   int32_t ANombre) const
{
    TConteneurParametre* utilisateur = SuivreChemin(CheminParamUtilisateur, AConteneurs, ANombre);
    TConteneurParametre* utilise = SuivreChemin(CheminParamUtilise, AConteneurs, ANombre);
    utilisateur->CouplerAvec(utilise);
}

// --- TInfoMethodeServiceInvocable ---

bool TInfoMethodeServiceInvocable::ResultatEnRegistre() const
{
    if (!AvecValeurRetour || GetNombreParametres() == 0) return false;
    const TInfoParametreServiceInvocable* r = GetParametre(0);
    return TailleRegistre(r->GetTaille()) && !r->EstGere();
}

void TInfoMethodeServiceInvocable::CalculerDisposition()
{
    const int32_t n = GetNombreParametres();
    for (int32_t k = 0; k < n; ++k) {
        TInfoParametreServiceInvocable* p = GetParametre(k);
        const int32_t T = p->GetTaille();
        uint8_t m = p->ModesAPriori.Octet();
        switch (m) {
        case BitEntrant:
            if (T < 8 && !TailleRegistre(T)) m = BitEntrant | BitParReference;
            break;
        case BitEntrant | BitRegles32En64:
            if (T < 8 && !(T >= 1 && T <= 4)) m = BitEntrant | BitParReference;
            break;
        case BitEntrant | BitParReference:
            if (TailleRegistre(T)) m = BitEntrant;
            break;
        case BitEntrant | BitParReference | BitRegles32En64:
            if (T >= 1 && T <= 4) m = BitEntrant;
            break;
        default:
            break;
        }
        p->Modes = TypeModesParametre::DeOctet(uint8_t(m & ~BitRegles32En64));
    }

    OffsetInterface = 24;
    // Counted in 64 bits: a peer's description may carry sizes whose sum does not fit a frame.
    int64_t pile = 8;
    auto placer = [&pile](TInfoParametreServiceInvocable* p) {
        if (pile > TailleMaxCadre) throw Exception(LoadResString(SErreurLectureDuFlux));
        p->Offset = int32_t(pile + 24);
        const int64_t T = std::max(p->GetTaille(), 0);
        pile += p->Modes.Contient(TypeModeParametre::mpParReference) ? 8 : (T + 7) / 8 * 8;
    };
    int32_t premier = 0;
    if (AvecValeurRetour && n > 0) {
        TInfoParametreServiceInvocable* r = GetParametre(0);
        if (ResultatEnRegistre()) {
            r->Offset = 0;
            if (r->Modes.Octet() == (BitSortant | BitParReference)) r->Modes = TypeModesParametre::DeOctet(BitSortant);
        } else {
            placer(r);
        }
        premier = 1;
    }
    for (int32_t k = premier; k < n; ++k) placer(GetParametre(k));
    if (pile > TailleMaxCadre) throw Exception(LoadResString(SErreurLectureDuFlux));
    TaillePile = pile < 32 ? 32 : ArrondirA(int32_t(pile), 16);

    MasqueSse = 0;
    uint32_t bit = 2;
    for (int32_t k = ResultatEnRegistre() ? 1 : 0; k < n && bit <= 8; ++k) {
        TInfoParametreServiceInvocable* p = GetParametre(k);
        if (p->EstFlottant()) MasqueSse = uint8_t(MasqueSse | bit);
        bit <<= std::clamp(p->GetNombreArguments(), 0, 4);
    }
}

// --- TInfoServiceInvocable ---

TInfoServiceInvocable::~TInfoServiceInvocable()
{
    SetNombreMethodes(0);
}

void TInfoServiceInvocable::SetNombreMethodes(int32_t ANombre)
{
    const size_t n = size_t(std::max(ANombre, 0));
    while (FMethodes.size() > n) {
        FreeObject(FMethodes.back());
        FMethodes.pop_back();
    }
    while (FMethodes.size() < n) FMethodes.push_back(NewObject<TInfoMethodeServiceInvocable>());
}

TInfoMethodeServiceInvocable* TInfoServiceInvocable::GetMethodeParNom(const QString& ANom)
{
    for (TInfoMethodeServiceInvocable* m : FMethodes)
        if (m->Nom.compare(ANom, Qt::CaseInsensitive) == 0) return m;
    return nullptr;
}

bool TInfoServiceInvocable::SansParametreSortant(bool AStrict)
{
    for (TInfoMethodeServiceInvocable* m : FMethodes)
        for (int32_t k = 0; k < m->GetNombreParametres(); ++k) {
            const TypeModesParametre modes = m->GetParametre(k)->Modes;
            if (!modes.Contient(TypeModeParametre::mpSortant)) continue;
            if (!AStrict && modes.Contient(TypeModeParametre::mpEntrant)) continue;
            return false;
        }
    return true;
}

// --- compatibility of a received description ---

void VerifierCompatibiliteDescriptions(IInfoServiceInvocable* ALocale, IInfoServiceInvocable* ARecue)
{
    const QString nomService = ALocale->GetNom();
    auto refuser = [&](const QString& ADetail) {
        throw Exception(Format(LoadResString(SDescriptionIncompatible), nomService, ADetail));
    };
    if (ARecue->GetGuid() != ALocale->GetGuid())
        refuser(Format(LoadResString(SDiffGuid), ARecue->GetGuid().ToString()));
    if (ARecue->GetNombreMethodes() != ALocale->GetNombreMethodes())
        refuser(Format(LoadResString(SDiffNombreMethodes), ARecue->GetNombreMethodes(), ALocale->GetNombreMethodes()));
    for (int32_t i = 0; i < ALocale->GetNombreMethodes(); ++i) {
        TInfoMethodeServiceInvocable* l = ALocale->GetMethode(i);
        TInfoMethodeServiceInvocable* r = ARecue->GetMethode(i);
        if (r->GetNombreParametres() != l->GetNombreParametres())
            refuser(Format(LoadResString(SDiffNombreParametres), l->Nom, r->GetNombreParametres(), l->GetNombreParametres()));
        if (r->AvecValeurRetour != l->AvecValeurRetour)
            refuser(Format(LoadResString(SDiffValeurRetour), l->Nom));
        // The couplings change what travels: a peer that couples otherwise encodes otherwise.
        if (r->CouplagesConnus() && r->InfoCouplages != l->InfoCouplages)
            refuser(Format(LoadResString(SDiffCouplages), l->Nom));
        for (int32_t k = 0; k < l->GetNombreParametres(); ++k) {
            TInfoParametreServiceInvocable* pl = l->GetParametre(k);
            TInfoParametreServiceInvocable* pr = r->GetParametre(k);
            if (pr->Modes != pl->Modes) refuser(Format(LoadResString(SDiffModes), pl->Nom, l->Nom));
            const QString cl = NomClasseSerialisateur(pl->Serialisateur());
            const QString cr = NomClasseSerialisateur(pr->Serialisateur());
            auto* local = dynamic_cast<TSerialisateurParametre*>(pl->Serialisateur());
            const bool memeSerialisateur =
                cl == cr && pl->GetTaille() == pr->GetTaille() && (!local || local->EstIdentiqueA(pr->Serialisateur()));
            if (!memeSerialisateur)
                refuser(Format(LoadResString(SDiffSerialisateur), pl->Nom, l->Nom, cr, pr->GetTaille(), cl, pl->GetTaille()));
        }
    }
}

// --- wire forms ---

namespace {

bool EstFormat(TypeClasseFormatSerialisation AFormat, TypeClasseFormatSerialisation AClasse)
{
    return AFormat && AFormat->HeriteDe(AClasse);
}

// Least bytes of one description in a list, to bound the counts read.
constexpr int32_t TailleMinParametre = 11;   // name, modes, serialiser name, two Booleans
constexpr int32_t TailleMinMethode = 17;
constexpr int32_t TailleMinCouplage = 8;

void EcrireElementEntier(IFormatter* F, const QString& ANom, int32_t AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireInteger(AValeur);
    F->EcrireFinElement();
}

void EcrireElementChaine(IFormatter* F, const QString& ANom, const QString& AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireString(AValeur);
    F->EcrireFinElement();
}

void EcrireElementBooleen(IFormatter* F, const QString& ANom, bool AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireBoolean(AValeur);
    F->EcrireFinElement();
}

void EcrireModesPourTrace(IFormatter* F, const QString& ANom, TypeModesParametre AModes)
{
    F->EcrireDebutElement(ANom);
    for (uint8_t o = 0; o < 8; ++o) {
        const auto m = static_cast<TypeModeParametre>(o);
        if (o > uint8_t(TypeModeParametre::mpRegles32En64) || !AModes.Contient(m)) continue;
        F->EcrireDebutElement(QStringLiteral("Mode"));
        F->GetMethodesParametrees()->EcrireValeur(m);
        F->EcrireFinElement();
    }
    F->EcrireFinElement();
}

} // namespace

void TInfoParametreServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        EcrireElementChaine(F, QStringLiteral("Classe"), ClassName());
        EcrireElementChaine(F, QStringLiteral("Nom"), Nom);
        EcrireElementEntier(F, QStringLiteral("Offset"), Offset);
        EcrireModesPourTrace(F, QStringLiteral("ModesAPriori"), ModesAPriori);
        EcrireModesPourTrace(F, QStringLiteral("Modes"), Modes);
        F->EcrireDebutElement(QStringLiteral("Serialisateur"));
        F->SerialiserInterface(FSerialisateur.Get(), AFormat);
        F->EcrireFinElement();
        EcrireElementBooleen(F, QStringLiteral("NePasLibererLaValeur"), NePasLibererLaValeur);
        EcrireElementBooleen(F, QStringLiteral("PlusieursParametres"), PlusieursParametres);
        return;
    }
    F->EcrireString(Nom);
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        if (EstFormat(AFormat, TFSSerialisationGeneriqueV1SousParametre::Classe())) F->EcrireInteger(Offset);
        else F->EcrireInteger(Offset == 0 ? 0 : Offset - 8);
        F->EcrireByte(Modes.Octet());
    } else {
        F->EcrireByte(ModesAPriori.Octet());
    }
    F->SerialiserInterface(FSerialisateur.Get(), AFormat);
    F->EcrireBoolean(NePasLibererLaValeur);
    F->EcrireBoolean(PlusieursParametres);
}

void TInfoParametreServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    Nom = F->LireString();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) (void)F->LireInteger();
    ModesAPriori = TypeModesParametre::DeOctet(F->LireByte());
    FSerialisateur = F->DeserialiserInterfaceDe<ISerialisateurParametre>(AFormat);
    TInfoParametreServiceInvocable::NoterChangementSerialisateur();
    NePasLibererLaValeur = F->LireBoolean();
    PlusieursParametres = F->LireBoolean();
}

void TypeListeInfoParametresServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) const
{
    F->EcrireInteger(Nombre());
    for (TInfoParametreServiceInvocable* p : FInfoParametres) TCustomFormatSerialisation::SerialiserObjet(AFormat, p, F);
}

void TypeListeInfoParametresServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    const int32_t n = LireNombreElements(F, TailleMinParametre);
    Vider();
    // One by one: a count alone allocates nothing when the stream cannot tell what remains.
    for (int32_t i = 0; i < n; ++i)
        TCustomFormatSerialisation::DeserialiserObjet(AFormat, Element(CreerInfoParametres(1)), F);
}

void TypeListeInfoParametresServiceInvocable::SerialiserPourTrace(IFormatter* F, TypeClasseFormatSerialisation AFormat) const
{
    for (TInfoParametreServiceInvocable* p : FInfoParametres) {
        F->EcrireDebutElement(QStringLiteral("Parametre"));
        TCustomFormatSerialisation::SerialiserObjet(AFormat, p, F);
        F->EcrireFinElement();
    }
}

void TypeInfoCouplageParametresServiceInvocable::SerialiserTout(IFormatter* F) const
{
    F->EcrireTableauEntiers(QList<int32_t>(CheminParamUtilisateur.begin(), CheminParamUtilisateur.end()));
    F->EcrireTableauEntiers(QList<int32_t>(CheminParamUtilise.begin(), CheminParamUtilise.end()));
}

void TypeInfoCouplageParametresServiceInvocable::DeserialiserTout(IFormatter* F)
{
    const QList<int32_t> utilisateur = F->LireTableauEntiers();
    const QList<int32_t> utilise = F->LireTableauEntiers();
    CheminParamUtilisateur.assign(utilisateur.begin(), utilisateur.end());
    CheminParamUtilise.assign(utilise.begin(), utilise.end());
}

void TypeInfoCouplageParametresServiceInvocable::SerialiserPourTrace(IFormatter* F) const
{
    F->EcrireDebutElement(QStringLiteral("CheminParamUtilisateur"));
    F->EcrireTableauEntiers(QList<int32_t>(CheminParamUtilisateur.begin(), CheminParamUtilisateur.end()));
    F->EcrireFinElement();
    F->EcrireDebutElement(QStringLiteral("CheminParamUtilise"));
    F->EcrireTableauEntiers(QList<int32_t>(CheminParamUtilise.begin(), CheminParamUtilise.end()));
    F->EcrireFinElement();
}

void TInfoMethodeServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        EcrireElementChaine(F, QStringLiteral("Classe"), ClassName());
        EcrireElementChaine(F, QStringLiteral("Nom"), Nom);
        EcrireElementBooleen(F, QStringLiteral("AvecValeurRetour"), AvecValeurRetour);
        EcrireElementEntier(F, QStringLiteral("TaillePile"), TaillePile);
        EcrireElementEntier(F, QStringLiteral("AutorisationsSpeciales"), int32_t(AutorisationsSpeciales));
        EcrireElementEntier(F, QStringLiteral("OffsetInterface"), OffsetInterface);
        F->EcrireDebutElement(QStringLiteral("MasqueSse"));
        F->EcrireByte(MasqueSse);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("Parametres"));
        Parametres.SerialiserPourTrace(F, AFormat);
        F->EcrireFinElement();
        F->EcrireDebutElement(QStringLiteral("InfoCouplages"));
        for (const TypeInfoCouplageParametresServiceInvocable& c : InfoCouplages) {
            F->EcrireDebutElement(QStringLiteral("InfoCouplage"));
            c.SerialiserPourTrace(F);
            F->EcrireFinElement();
        }
        F->EcrireFinElement();
        return;
    }
    F->EcrireString(Nom);
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        F->EcrireInteger(TaillePile);
        F->EcrireBoolean(ResultatEnRegistre());
        F->EcrireInteger(int32_t(AutorisationsSpeciales));
        F->EcrireInteger(OffsetInterface == 0 ? 0 : OffsetInterface - 8);
        Parametres.Serialiser(F, AFormat);
        return;
    }
    F->EcrireBoolean(AvecValeurRetour);
    F->EcrireInteger(int32_t(AutorisationsSpeciales));
    Parametres.Serialiser(F, AFormat);
    F->EcrireInteger(int32_t(InfoCouplages.size()));
    for (const TypeInfoCouplageParametresServiceInvocable& c : InfoCouplages) c.SerialiserTout(F);
}

void TInfoMethodeServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    Nom = F->LireString();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) {
        (void)F->LireInteger();
        (void)F->LireBoolean();
        AutorisationsSpeciales = uint32_t(F->LireInteger());
        (void)F->LireInteger();
        Parametres.Deserialiser(F, AFormat);
        AvecValeurRetour = GetNombreParametres() > 0 && GetParametre(0)->Nom == QLatin1String("Result");
        CalculerDisposition();
        FCouplagesConnus = false;
        return;
    }
    AvecValeurRetour = F->LireBoolean();
    AutorisationsSpeciales = uint32_t(F->LireInteger());
    Parametres.Deserialiser(F, AFormat);
    CalculerDisposition();
    const int32_t n = LireNombreElements(F, TailleMinCouplage);
    InfoCouplages.clear();
    for (int32_t i = 0; i < n; ++i) InfoCouplages.emplace_back().DeserialiserTout(F);   // grows with what is read
    FCouplagesConnus = true;
}

void TInfoServiceInvocable::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("GuidService"));
        F->EcrireGUID(GuidService);
        F->EcrireFinElement();
        EcrireElementChaine(F, QStringLiteral("NomService"), NomService);
        EcrireElementEntier(F, QStringLiteral("AutorisationsSpeciales"), int32_t(AutorisationsSpeciales));
        F->EcrireDebutElement(QStringLiteral("Methodes"));
        for (TInfoMethodeServiceInvocable* m : FMethodes) {
            F->EcrireDebutElement(QStringLiteral("Methode"));
            TCustomFormatSerialisation::SerialiserObjet(AFormat, m, F);
            F->EcrireFinElement();
        }
        F->EcrireFinElement();
        return;
    }
    F->EcrireGUID(GuidService);
    F->EcrireString(NomService);
    if (!EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) F->EcrireInteger(int32_t(AutorisationsSpeciales));
    F->EcrireInteger(GetNombreMethodes());
    for (TInfoMethodeServiceInvocable* m : FMethodes) TCustomFormatSerialisation::SerialiserObjet(AFormat, m, F);
}

void TInfoServiceInvocable::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    GuidService = F->LireGUID();
    NomService = F->LireString();
    if (EstFormat(AFormat, TFSSerialisationGeneriqueV1::Classe())) AutorisationsSpeciales = 0x100;
    else AutorisationsSpeciales = uint32_t(F->LireInteger());
    const int32_t n = LireNombreElements(F, TailleMinMethode);
    SetNombreMethodes(0);
    for (int32_t i = 0; i < n; ++i) {
        SetNombreMethodes(i + 1);
        TCustomFormatSerialisation::DeserialiserObjet(AFormat, FMethodes.back(), F);
    }
}
