#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "core/Format.h"
#include "security/Brouilleur.h"

namespace {

const QString CleVersion = QStringLiteral("VERSION");
const QString CleURL = QStringLiteral("URL");
const QString CleRacine = QStringLiteral("RACINE");
const QString CleLogin = QStringLiteral("LOGIN");
const QString CleAnonyme = QStringLiteral("ANONYME");
const QString CleMemoriserMdp = QStringLiteral("MEMORISERMDP");
const QString ClePwd = QStringLiteral("PWD");
const QString CleTypeFormatLDAP = QStringLiteral("TYPEFORMAT");
const QString CleRequetes = QStringLiteral("REQUETES");
const QString CleChiffrement = QStringLiteral("CHIFFREMENT");

QString CleObjet(const QString& ATable, int32_t APosition)
{
    return Format(QStringLiteral("OBJET_%s_%d"), {ATable, APosition});
}

QString CleFiltre(const QString& ATable)
{
    return Format(QStringLiteral("FILTRE_%s"), {ATable});
}

// The nested tree of a key; empty when absent or of another kind (a hand-edited file).
TProprietes NoeudLDAP(const TProprietes& AProprietes, const QString& ACle, bool* AExiste = nullptr)
{
    if (AExiste) *AExiste = false;
    try {
        if (!AProprietes.ProprieteExiste(ACle)) return {};
        const TProprietes::TypeValeurProp v = AProprietes.GetAvecException(ACle);
        if (v.TypeProp != TProprietes::TypeTypeProp::tvProprietes) return {};
        if (AExiste) *AExiste = true;
        return v.VProprietes;
    } catch (const EExceptionPropriete&) {
        return {};
    }
}

template <typename Genre>
QString EnClairBrouille(const TypeValeurBrouillee<Genre>& AValeur)
{
    QString clair;
    if (AValeur.FValeurChiffree.isEmpty() || !TryDebrouillerChaine(AValeur.FValeurChiffree, clair)) return {};
    return clair;
}

template <typename Genre>
QString EnHexaSiRenseigne(const TypeValeurBrouillee<Genre>& AValeur)
{
    return EnClairBrouille(AValeur).isEmpty() ? QString() : AValeur.EnHexa();
}

// An empty value for a text that is not the hexadecimal form of a readable value.
template <typename Genre>
TypeValeurBrouillee<Genre> DepuisHexa(const QString& AHexa)
{
    if (AHexa.isEmpty()) return {};
    try {
        TypeValeurBrouillee<Genre> v = TypeValeurBrouillee<Genre>::CreateHexa(AHexa);
        if (!EnClairBrouille(v).isEmpty()) return v;
    } catch (const std::exception&) {
    }
    return {};
}

template <typename Genre>
TypeValeurBrouillee<Genre> DepuisClair(const QString& AClair)
{
    return AClair.isEmpty() ? TypeValeurBrouillee<Genre>() : TypeValeurBrouillee<Genre>::Create(AClair);
}

} // namespace

QString EnClairSiLisible(const TypeLoginChiffre& AValeur)
{
    return EnClairBrouille(AValeur);
}

QString EnClairSiLisible(const TypeMotDePasseChiffre& AValeur)
{
    return EnClairBrouille(AValeur);
}

TSourceImportLDAP* TViewSourceImportLDAP::SourceLDAP() const
{
    return dynamic_cast<TSourceImportLDAP*>(FSource.get());
}

TSourceImportLDAP* TViewSourceImportLDAP::CreerSource()
{
    auto source = std::make_unique<TSourceImportLDAP>(EnClairSiLisible(FLogin), EnClairSiLisible(FPwd), FURLServeur, FRacine,
                                                      TSourceImportLDAP::FiltreDesClasses(FObjet, FFiltre));
    source->SetConnexionAnonyme(FAnonyme);
    source->SetChiffrement(FChiffrement);
    TSourceImportLDAP* r = source.get();
    SetSource(std::move(source));
    return r;
}

void TViewImportSimulationLDAP::InitSourceImport(bool AEnSimulation)
{
    TViewSourceImportLDAP* vue = ViewSourceLDAP();
    if (!vue) return;
    TSourceImportLDAP* source = vue->CreerSource();
    if (AEnSimulation && vue->NombreLignesASimuler() > 0) source->SetNombreLignes(vue->NombreLignesASimuler());
}

TViewImportSimulationLDAP::TViewImportSimulationLDAP() : inherited(TypeSourceImport::tsiLDAP)
{
    FViewSource.reset(NewObject<TViewSourceImportLDAP>());
}

QString TViewImportSimulationLDAP::LireTexteVersion(const TProprietes& AProprietes, const QString& ACle,
                                                    int32_t AVersionChiffree) const
{
    if (FVersionProprietes >= AVersionChiffree) return LireProprieteChiffree(AProprietes, ACle);
    return LireTexteOption(AProprietes, ACle, QString());
}

void TViewImportSimulationLDAP::LireOptions(const TProprietes& ANoeud)
{
    inherited::LireOptions(ANoeud);
    TViewSourceImportLDAP* vue = ViewSourceLDAP();
    if (!vue) return;
    FVersionProprietes = LireEntierOption(ANoeud, CleVersion, 1);
    vue->SetURLServeur(LireTexteVersion(ANoeud, CleURL, 3));
    vue->SetRacine(LireTexteVersion(ANoeud, CleRacine, 3));
    if (FVersionProprietes <= 1) vue->SetLogin(DepuisClair<GenreLogin>(LireTexteOption(ANoeud, CleLogin, QString())));
    else vue->SetLogin(DepuisHexa<GenreLogin>(LireTexteVersion(ANoeud, CleLogin, 3)));
    vue->SetCnxAnonyme(LireBooleenOption(ANoeud, CleAnonyme, true));
    vue->SetMemoPwd(LireBooleenOption(ANoeud, CleMemoriserMdp, false));
    // formats written before the choice connected through StartTLS
    const int32_t chiffrement = LireEntierOption(ANoeud, CleChiffrement, int32_t(TypeChiffrementLDAP::StartTLS));
    vue->SetChiffrement(chiffrement >= 0 && chiffrement <= int32_t(TypeChiffrementLDAP::Aucun) ? TypeChiffrementLDAP(chiffrement)
                                                                                               : TypeChiffrementLDAP::LDAPS);
    TypeMotDePasseChiffre pwd;
    if (vue->MemoPwd() && ANoeud.ProprieteExiste(ClePwd)) {
        if (FVersionProprietes <= 1) {
            QString clair;
            if (TryDebrouillerChaine(ANoeud.GetBlob(ClePwd), clair)) pwd = DepuisClair<GenreMotDePasse>(clair);
        } else {
            pwd = DepuisHexa<GenreMotDePasse>(LireTexteVersion(ANoeud, ClePwd, 3));
        }
    }
    vue->SetPwd(pwd);
}

void TViewImportSimulationLDAP::EcrireOptions(TProprietes& ANoeud)
{
    if (!ANoeud.ProprieteExiste(CleTypeFormatLDAP)) ANoeud.Affecter(CleTypeFormatLDAP, QStringLiteral("LDAP"));
    if (TViewSourceImportLDAP* vue = ViewSourceLDAP()) {
        ANoeud.Affecter(CleVersion, VersionCourante);
        EcrireProprieteChiffree(ANoeud, CleURL, vue->URLServeur());
        EcrireProprieteChiffree(ANoeud, CleRacine, vue->Racine());
        EcrireProprieteChiffree(ANoeud, CleLogin, EnHexaSiRenseigne(vue->Login()));
        ANoeud.Affecter(CleMemoriserMdp, vue->MemoPwd());
        // an earlier save's password goes whatever happens: it is kept only when asked for again
        ANoeud.Supprimer(ClePwd, false);
        if (vue->MemoPwd()) EcrireProprieteChiffree(ANoeud, ClePwd, EnHexaSiRenseigne(vue->Pwd()));
        ANoeud.Affecter(CleAnonyme, vue->CnxAnonyme());
        ANoeud.Affecter(CleChiffrement, int32_t(vue->Chiffrement()));
    }
    inherited::EcrireOptions(ANoeud);
}

void TViewImportSimulationLDAP::LireOptionsTable(const TProprietes& AProprietes, const QString& ANomTable)
{
    TViewSourceImportLDAP* vue = ViewSourceLDAP();
    if (!vue) return;
    const TProprietes requetes = NoeudLDAP(AProprietes, CleRequetes);
    vue->ClasseObjet().clear();
    for (int32_t i = 0;; ++i) {
        const QString cle = CleObjet(ANomTable, i);
        if (!requetes.ProprieteExiste(cle)) break;
        const QString classe = LireTexteVersion(requetes, cle, 3);
        // an unreadable class would only fail the schema lookup later
        if (!classe.isEmpty()) vue->ClasseObjet().append(classe);
    }
    vue->SetFiltre(LireTexteVersion(requetes, CleFiltre(ANomTable), 4));

    auto* source = dynamic_cast<TSourceImportAvecSelection*>(vue->Source());
    bool avecCorrespondance = false;
    const TProprietes correspondance = NoeudLDAP(AProprietes, ANomTable, &avecCorrespondance);
    if (!source || !avecCorrespondance) return;
    QStringList choisis;
    for (const TypeChampSelection& c : source->TousLesChampsSource())
        if (!choisis.contains(c.Champs)
            && (correspondance.ProprieteExiste(TCorrespondanceImportExport::CleDeColonne(c.Champs))))
            choisis.append(c.Champs);
    if (choisis.isEmpty() && !source->TousLesChampsSource().empty()) choisis.append(source->TousLesChampsSource().front().Champs);
    source->SetListeChamps(choisis);
}

void TViewImportSimulationLDAP::EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable)
{
    TViewSourceImportLDAP* vue = ViewSourceLDAP();
    if (!vue) return;
    TProprietes requetes = NoeudLDAP(AProprietes, CleRequetes);
    const int32_t n = int32_t(vue->ClasseObjet().size());
    for (int32_t i = 0; i < n; ++i) EcrireProprieteChiffree(requetes, CleObjet(ANomTable, i), vue->ClasseObjet()[i]);
    // classes of an earlier, longer save would otherwise be read back after these
    for (int32_t i = n; requetes.ProprieteExiste(CleObjet(ANomTable, i)); ++i) requetes.Supprimer(CleObjet(ANomTable, i), false);
    EcrireProprieteChiffree(requetes, CleFiltre(ANomTable), vue->Filtre());
    AProprietes.Affecter(CleRequetes, requetes);
}
