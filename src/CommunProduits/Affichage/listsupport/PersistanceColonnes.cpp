/*
 * Stores a list's column settings in a property tree: one set per column, named with a common
 * prefix, beside a few entries shared by the list. Single getters and setters reach a setting by a
 * dotted path, while the grouped calls fetch the column's set once and work inside it. Readers
 * answer whether a value of the expected type was found, so callers keep their defaults otherwise.
 * Writing a sort level also takes that level away from another column holding it. The
 * personalisation object loads and saves the whole tree as TLV and is found again by the list's
 * name.
 */
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"

#include "serialisation/SauvegardeurTLV.h"
#include "serialisation/Serialisation.h"

#include <algorithm>
#include <cmath>

namespace {

// These names are written with the saved data: renaming one makes the settings already stored
// under it unreachable.
const QString CleDPI = QStringLiteral("DPIMemorise");
const QString CleCumul = QStringLiteral("Cumul");
const QString CleNombreNiveaux = QStringLiteral("NombreNiveaux");
const QString CleNiveauCourant = QStringLiteral("NiveauCourant");
// Eight characters long; GetColonnesVisibles cuts that number from the entry names, so the two
// must change together.
const QString Prefixe = QStringLiteral("Colonne_");

// Builds the path of one setting: "Nom" and "Rang" give "Colonne_Nom.Rang". The dot separates
// levels of the tree, so a name that contains one leads to a nested set.
QString Cle(const QString& ANom, const char* AReglage)
{
    // made once: the settings are read column after column
    const QLatin1StringView reglage(AReglage);
    QString r;
    r.reserve(Prefixe.size() + ANom.size() + 1 + reglage.size());
    r += Prefixe;
    r += ANom;
    r += u'.';
    r += reglage;
    return r;
}

}   // namespace

// The type must match exactly: a boolean stored under the path is refused, not converted. On false
// AValeur is untouched, which lets callers load a default before the call.
bool TImplPersistanceColonnes::LireEntier(const QString& AChemin, int32_t& AValeur) const
{
    const TProprietes::TypeValeurProp* v = FProprietes.Valeur(AChemin);
    if (!v || v->TypeProp != TProprietes::TypeTypeProp::tvInteger) return false;
    AValeur = v->VInteger;
    return true;
}

bool TImplPersistanceColonnes::LireBooleen(const QString& AChemin, bool& AValeur) const
{
    const TProprietes::TypeValeurProp* v = FProprietes.Valeur(AChemin);
    if (!v || v->TypeProp != TProprietes::TypeTypeProp::tvBoolean) return false;
    AValeur = v->VBoolean;
    return true;
}

// Lists the entries whose name begins with the prefix in any letter case, with the prefix still
// on, ready for adding ".Rang" or ".Tri". Shared entries such as the DPI are left out.
QStringList TImplPersistanceColonnes::Ensembles() const
{
    QStringList noms;
    for (int32_t i = 0; i < FProprietes.NbProprietes(); ++i) {
        QString nom;
        TProprietes::TypeValeurProp v;
        FProprietes.GetPropNumero(i, nom, v);
        if (nom.startsWith(Prefixe, Qt::CaseInsensitive)) noms << nom;
    }
    return noms;
}

void TImplPersistanceColonnes::EcrireReglage(const QString& ANom, QStringView AReglage,
                                             const TProprietes::TypeValeurProp& AValeur)
{
    // A damaged file may hold a plain value where the column's set belongs: the set replaces it.
    FProprietes.Arbre(NomEnsemble(ANom), true).Affecter(AReglage, AValeur);
}

// The shared entries count too: a tree that holds only the DPI is not empty.
bool TImplPersistanceColonnes::EstVide() { return FProprietes.NbProprietes() == 0; }

void TImplPersistanceColonnes::SetDPIMemorise(int32_t AValeur) { FProprietes.Affecter(CleDPI, AValeur); }

// True for any entry under the column's name, even a plain value that holds no settings.
bool TImplPersistanceColonnes::ColonneExiste(const QString& ANom)
{
    return FProprietes.ProprieteExiste(NomEnsemble(ANom));
}

// Rescales the stored width from the DPI saved with it to the current one: 100 saved at 96 becomes
// 150 at 144. With no width, no saved DPI, or a DPI that is not positive, it answers false and
// leaves ATaille at 0.
bool TImplPersistanceColonnes::GetTailleEnPX(const QString& ANom, int64_t& ATaille, int32_t ADPICourant)
{
    ATaille = 0;
    int32_t taille = 0, dpi = 0;
    if (!LireEntier(Cle(ANom, "TailleEnPX"), taille) || !LireEntier(CleDPI, dpi)) return false;
    if (dpi <= 0 || ADPICourant <= 0) return false;
    ATaille = ConvertirTaille(taille, ADPICourant, dpi);
    return true;
}

bool TImplPersistanceColonnes::GetTailleEnMM(const QString& ANom, int32_t& ATaille)
{
    ATaille = 0;
    return LireEntier(Cle(ANom, "TailleEnMM"), ATaille);
}

bool TImplPersistanceColonnes::GetDisponible(const QString& ANom, bool& AValeur)
{
    return LireBooleen(Cle(ANom, "Disponible"), AValeur);
}

bool TImplPersistanceColonnes::GetEditableColonne(const QString& ANom, bool& AValeur)
{
    return LireBooleen(Cle(ANom, "Editable"), AValeur);
}

bool TImplPersistanceColonnes::GetRang(const QString& ANom, int32_t& AValeur)
{
    return LireEntier(Cle(ANom, "Rang"), AValeur);
}

bool TImplPersistanceColonnes::GetVisible(const QString& ANom, bool& AValeur)
{
    return LireBooleen(Cle(ANom, "Visible"), AValeur);
}

int64_t TImplPersistanceColonnes::ConvertirTaille(double AValeur, int32_t AMultiplicateur, int32_t ADiviseur)
{
    if (ADiviseur == 0) return 0;
    // The product is made in double, so a large width times a DPI can't overflow an integer. The
    // fraction is dropped toward zero: 101 * 144 / 96 = 151.5 gives 151.
    const double r = std::trunc(AValeur * AMultiplicateur / ADiviseur);
    // Outside 64 bits (or not a number) there is no width to give.
    if (!(r > -9.2e18 && r < 9.2e18)) return 0;
    return int64_t(r);
}

// A missing level and a level of -1 both mean not sorted, and ANiveau then keeps its value. The
// direction is reduced to its sign, so a stored -5 gives -1; when it is missing or 0, ASensConnu
// is false and ASens is not written.
bool TImplPersistanceColonnes::GetTri(const QString& ANom, int32_t& ANiveau, bool& ASensConnu, int8_t& ASens)
{
    ASensConnu = false;
    int32_t niveau = -1;
    if (!LireEntier(Cle(ANom, "Tri"), niveau) || niveau == -1) return false;
    ANiveau = niveau;
    int32_t sens = 0;
    LireEntier(Cle(ANom, "SensTri"), sens);
    ASensConnu = sens != 0;
    if (ASensConnu) ASens = sens < 0 ? -1 : 1;
    return true;
}

bool TImplPersistanceColonnes::GetCumul(int32_t& AValeur) { return LireEntier(CleCumul, AValeur); }

bool TImplPersistanceColonnes::GetNiveaux(int32_t& ANombre, int32_t& ACourant)
{
    ANombre = 0;
    ACourant = 0;
    // Two separate reads: joined directly by ||, the second would be skipped as soon as the first
    // succeeded, and ACourant would stay 0.
    const bool a = LireEntier(CleNombreNiveaux, ANombre);
    const bool b = LireEntier(CleNiveauCourant, ACourant);
    return a || b;
}

void TImplPersistanceColonnes::SetRang(const QString& ANom, int32_t AValeur) { EcrireReglage(ANom, u"Rang", AValeur); }

void TImplPersistanceColonnes::SetTailleEnPX(const QString& ANom, int32_t AValeur)
{
    EcrireReglage(ANom, u"TailleEnPX", AValeur);
}

void TImplPersistanceColonnes::SetTailleEnMM(const QString& ANom, int32_t AValeur)
{
    EcrireReglage(ANom, u"TailleEnMM", AValeur);
}

void TImplPersistanceColonnes::SetVisible(const QString& ANom, bool AValeur) { EcrireReglage(ANom, u"Visible", AValeur); }

void TImplPersistanceColonnes::SetDisponible(const QString& ANom, bool AValeur)
{
    EcrireReglage(ANom, u"Disponible", AValeur);
}

void TImplPersistanceColonnes::SetEditable(const QString& ANom, bool AValeur) { EcrireReglage(ANom, u"Editable", AValeur); }

void TImplPersistanceColonnes::SetCumul(int32_t AValeur) { FProprietes.Affecter(CleCumul, AValeur); }

void TImplPersistanceColonnes::SetNiveaux(int32_t ANombre, int32_t ACourant)
{
    FProprietes.Affecter(CleNombreNiveaux, ANombre);
    FProprietes.Affecter(CleNiveauCourant, ACourant);
}

// An unsorted column loses both its level and its direction. A sorted one is written first, then
// the level is withdrawn from another column. With an unknown direction nothing is written for it,
// so one already stored remains.
void TImplPersistanceColonnes::SetTriColonne(const QString& ANom, bool ATriee, int32_t ANiveau, bool ASensConnu, int8_t ASens)
{
    if (!ATriee) {
        FProprietes.Supprimer(Cle(ANom, "Tri"), false);
        FProprietes.Supprimer(Cle(ANom, "SensTri"), false);
        return;
    }
    EcrireReglage(ANom, u"Tri", ANiveau);
    if (ASensConnu) EcrireReglage(ANom, u"SensTri", int32_t(ASens));
    RetirerNiveauAuxAutres(ANom, ANiveau);
}

// Keeps a level from being shared after it was given to ANom. If A holds level 1 and B has just
// received it, the walk skips B, finds 1 on A and removes A's level and direction.
void TImplPersistanceColonnes::RetirerNiveauAuxAutres(const QString& ANom, int32_t ANiveau)
{
    const QString moi = NomEnsemble(ANom);
    // each set's level read from the entry in hand: no path to build and look up per column
    static const QString tri = QStringLiteral("Tri");
    QString ensemble;
    TProprietes::TypeValeurProp valeur;
    for (int32_t i = 0; i < FProprietes.NbProprietes(); ++i) {
        FProprietes.GetPropNumero(i, ensemble, valeur);
        // Skips the column itself, ignoring letter case as the prefix test does; otherwise it
        // could lose the level it has just been given.
        if (!ensemble.startsWith(Prefixe, Qt::CaseInsensitive) || ensemble.compare(moi, Qt::CaseInsensitive) == 0) continue;
        // a set without a level of its own, or a plain value, reads as level 0
        const TProprietes::TypeValeurProp* lu =
            valeur.TypeProp == TProprietes::TypeTypeProp::tvProprietes ? valeur.VProprietes.Valeur(tri) : nullptr;
        const int32_t niveau = lu && lu->TypeProp == TProprietes::TypeTypeProp::tvInteger ? lu->VInteger : 0;
        if (niveau != ANiveau) continue;
        FProprietes.Supprimer(ensemble + QStringLiteral(".Tri"), false);
        FProprietes.Supprimer(ensemble + QStringLiteral(".SensTri"), false);
        // Stops at the first match: the tree has just been changed, and the walk by number does
        // not go on over it.
        break;
    }
}

// Ranks that are missing, zero or negative count as 1, and equal ranks are ordered by name. With B
// at 0, A without a rank and C at 2, the result is A, B, C.
QStringList TImplPersistanceColonnes::GetColonnesParRang()
{
    std::vector<std::pair<int32_t, QString>> paires;
    for (const QString& ensemble : Ensembles()) {
        int32_t rang = 1;
        LireEntier(ensemble + QStringLiteral(".Rang"), rang);
        paires.emplace_back(std::max(rang, 1), ensemble.mid(Prefixe.size()));
    }
    // The name settles equal ranks because std::sort does not keep the order of equal elements.
    std::sort(paires.begin(), paires.end(), [](const auto& A, const auto& B) {
        if (A.first != B.first) return A.first < B.first;
        return QString::compare(A.second, B.second, Qt::CaseSensitive) < 0;
    });
    QStringList noms;
    for (const auto& p : paires) noms << p.second;
    return noms;
}

QString TImplPersistanceColonnes::GetColonneDeTri(int32_t ANiveau)
{
    for (const QString& ensemble : Ensembles()) {
        int32_t niveau = 0;
        LireEntier(ensemble + QStringLiteral(".Tri"), niveau);
        if (niveau == ANiveau) return ensemble.mid(Prefixe.size());
    }
    return {};
}

// Answers with the first column found at this level. ASens is 1 when no column matches or when the
// match has no stored direction; the return value tells the two apart.
bool TImplPersistanceColonnes::GetSensTriNiveau(int32_t ANiveau, int8_t& ASens)
{
    ASens = 1;
    for (const QString& ensemble : Ensembles()) {
        int32_t niveau = 0;
        LireEntier(ensemble + QStringLiteral(".Tri"), niveau);
        if (niveau != ANiveau) continue;
        int32_t sens = 1;
        LireEntier(ensemble + QStringLiteral(".SensTri"), sens);
        // Held to the int8_t range before the cast, so 300 gives 127 instead of wrapping. Unlike
        // GetTri, the value is not reduced to its sign.
        ASens = int8_t(std::clamp(sens, -128, 127));
        return true;
    }
    return false;
}

// Sets false first because GetVisible leaves the value untouched when nothing is stored. The
// result still tells a stored false from a missing one.
bool TImplPersistanceColonnes::GetVisibleOuFaux(const QString& ANom, bool& AValeur)
{
    AValeur = false;
    return GetVisible(ANom, AValeur);
}

void TImplPersistanceColonnes::SupprimerColonnes(const QStringList& ANoms)
{
    for (const QString& nom : ANoms) FProprietes.Supprimer(NomEnsemble(nom), true);
}

void TImplPersistanceColonnes::SupprimerTailles(const QString& ANom)
{
    FProprietes.Supprimer(Cle(ANom, "TailleEnPX"), false);
    FProprietes.Supprimer(Cle(ANom, "TailleEnMM"), false);
}

QStringList TImplPersistanceColonnes::GetColonnesVisibles()
{
    QStringList noms;
    for (int32_t i = 0; i < FProprietes.NbProprietes(); ++i) {
        QString nom;
        TProprietes::TypeValeurProp v;
        FProprietes.GetPropNumero(i, nom, v);
        bool visible = false;
        // Entries without a boolean Visible, the shared ones included, fail the read and are
        // skipped.
        if (LireBooleen(nom + QStringLiteral(".Visible"), visible) && visible) noms << nom.mid(8);
    }
    return noms;
}

// ---------------------------------------------------------------- one column's settings at once

void IPersistanceColonnes::SetReglagesColonne(const QString& ANom, const TReglagesColonne& AReglages, uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    // Each bit of AOptions selects a group of settings; those not selected keep what is stored.
    // This general version only combines the single setters, so each setting is looked up by its
    // own path.
    if (AOptions & Largeurs) {
        SetTailleEnPX(ANom, AReglages.TailleEnPX);
        SetTailleEnMM(ANom, AReglages.TailleEnMM);
    }
    if (AOptions & Rang) SetRang(ANom, AReglages.Rang);
    if (AOptions & Visibilite) SetVisible(ANom, AReglages.Visible);
    if (AOptions & Disponible) SetDisponible(ANom, AReglages.Disponible);
    if (AOptions & Editable) SetEditable(ANom, AReglages.Editable);
    if (AOptions & Tris)
        SetTriColonne(ANom, AReglages.Triee, AReglages.NiveauTri, AReglages.SensConnu, AReglages.Sens);
}

// Each field is filled only when its getter succeeds. The shared temporaries may still hold an
// earlier column setting after a failed read, so they must not be copied without that test.
TReglagesColonneLus IPersistanceColonnes::GetReglagesColonne(const QString& ANom, int32_t ADPICourant)
{
    TReglagesColonneLus r;
    r.Existe = ColonneExiste(ANom);
    int64_t px = 0;
    if (GetTailleEnPX(ANom, px, ADPICourant)) r.TailleEnPX = px;
    int32_t entier = 0;
    if (GetTailleEnMM(ANom, entier)) r.TailleEnMM = entier;
    bool drapeau = false;
    if (GetDisponible(ANom, drapeau)) r.Disponible = drapeau;
    if (GetEditableColonne(ANom, drapeau)) r.Editable = drapeau;
    if (GetRang(ANom, entier)) r.Rang = entier;
    if (GetVisible(ANom, drapeau)) r.Visible = drapeau;
    r.Triee = GetTri(ANom, r.NiveauTri, r.SensConnu, r.Sens);
    return r;
}

namespace {

// The same names as in the paths built by Cle: the grouped and the single calls must agree on them
// to see the same settings.
const QString ReglageTailleEnPX = QStringLiteral("TailleEnPX");
const QString ReglageTailleEnMM = QStringLiteral("TailleEnMM");
const QString ReglageRang = QStringLiteral("Rang");
const QString ReglageVisible = QStringLiteral("Visible");
const QString ReglageDisponible = QStringLiteral("Disponible");
const QString ReglageEditable = QStringLiteral("Editable");
const QString ReglageTri = QStringLiteral("Tri");
const QString ReglageSensTri = QStringLiteral("SensTri");

// A layout saved again mostly holds the values already there: those are left as they are.
void EcrireSiChange(TProprietes& AEnsemble, const QString& AReglage, int32_t AValeur)
{
    // A value of another type under the same name does not count as equal, so it is replaced by an
    // integer.
    const TProprietes::TypeValeurProp* v = AEnsemble.Valeur(AReglage);
    if (v && v->TypeProp == TProprietes::TypeTypeProp::tvInteger && v->VInteger == AValeur) return;
    AEnsemble.Affecter(AReglage, AValeur);
}

void EcrireSiChange(TProprietes& AEnsemble, const QString& AReglage, bool AValeur)
{
    const TProprietes::TypeValeurProp* v = AEnsemble.Valeur(AReglage);
    if (v && v->TypeProp == TProprietes::TypeTypeProp::tvBoolean && v->VBoolean == AValeur) return;
    AEnsemble.Affecter(AReglage, AValeur);
}

std::optional<int32_t> Entier(const TProprietes& AEnsemble, const QString& AReglage)
{
    const TProprietes::TypeValeurProp* v = AEnsemble.Valeur(AReglage);
    if (!v || v->TypeProp != TProprietes::TypeTypeProp::tvInteger) return std::nullopt;
    return v->VInteger;
}

std::optional<bool> Booleen(const TProprietes& AEnsemble, const QString& AReglage)
{
    const TProprietes::TypeValeurProp* v = AEnsemble.Valeur(AReglage);
    if (!v || v->TypeProp != TProprietes::TypeTypeProp::tvBoolean) return std::nullopt;
    return v->VBoolean;
}

}   // namespace

// Does the work of the general version with a single lookup of the column's set. Both must give
// the same stored result, so a new setting has to be added to each of them.
void TImplPersistanceColonnes::SetReglagesColonne(const QString& ANom, const TReglagesColonne& AReglages,
                                                  uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    // A dotted name reaches a set nested under another: the paths decide, one setting at a time.
    if (ANom.contains(u'.')) {
        // The qualified call picks the general version itself; an ordinary call would come back to
        // this override without end.
        IPersistanceColonnes::SetReglagesColonne(ANom, AReglages, AOptions);
        return;
    }
    const bool trie = (AOptions & Tris) && AReglages.Triee;
    // Leaves before the set is fetched, since fetching creates it: taking the sort off an unknown
    // column must not make that column exist. With no option at all, nothing is touched.
    if (!trie && !(AOptions & (Largeurs | Rang | Visibilite | Disponible | Editable))) {
        if (AOptions & Tris) SetTriColonne(ANom, false, AReglages.NiveauTri, AReglages.SensConnu, AReglages.Sens);
        return;
    }
    TProprietes& ensemble = FProprietes.Arbre(NomEnsemble(ANom), true);
    // a set just made has nothing to compare with or to remove
    const bool neuf = ensemble.NbProprietes() == 0;
    // The value keeps its own type through auto, so a bool reaches the boolean overload and an
    // int32_t the integer one.
    const auto ecrire = [&](const QString& AReglage, const auto AValeur) {
        if (neuf) ensemble.Affecter(AReglage, AValeur);
        else EcrireSiChange(ensemble, AReglage, AValeur);
    };
    if (AOptions & Largeurs) {
        ecrire(ReglageTailleEnPX, AReglages.TailleEnPX);
        ecrire(ReglageTailleEnMM, AReglages.TailleEnMM);
    }
    if (AOptions & Rang) ecrire(ReglageRang, AReglages.Rang);
    if (AOptions & Visibilite) ecrire(ReglageVisible, AReglages.Visible);
    if (AOptions & Disponible) ecrire(ReglageDisponible, AReglages.Disponible);
    if (AOptions & Editable) ecrire(ReglageEditable, AReglages.Editable);
    if (!(AOptions & Tris)) return;
    if (!trie) {
        if (!neuf) {
            ensemble.Supprimer(ReglageTri, false);
            ensemble.Supprimer(ReglageSensTri, false);
        }
        return;
    }
    ecrire(ReglageTri, AReglages.NiveauTri);
    if (AReglages.SensConnu) ecrire(ReglageSensTri, int32_t(AReglages.Sens));
    // Comes last: it changes the tree that contains the set, and the reference to the set is not
    // used afterwards.
    RetirerNiveauAuxAutres(ANom, AReglages.NiveauTri);
}

// Finds the column's set once and reads the fields from it. If the name holds a plain value,
// Existe is true and the other fields keep their defaults, as no setting can be read from it.
TReglagesColonneLus TImplPersistanceColonnes::GetReglagesColonne(const QString& ANom, int32_t ADPICourant)
{
    if (ANom.contains(u'.')) return IPersistanceColonnes::GetReglagesColonne(ANom, ADPICourant);
    TReglagesColonneLus r;
    const TProprietes::TypeValeurProp* v = FProprietes.Valeur(NomEnsemble(ANom));
    r.Existe = v != nullptr;
    if (!v || v->TypeProp != TProprietes::TypeTypeProp::tvProprietes) return r;
    const TProprietes& ensemble = v->VProprietes;
    int32_t dpi = 0;
    // The saved DPI is looked up only if a width is stored. Without a positive value for both DPIs
    // the width stays unset, so the caller can tell it from a width of 0.
    if (const std::optional<int32_t> px = Entier(ensemble, ReglageTailleEnPX);
        px && LireEntier(CleDPI, dpi) && dpi > 0 && ADPICourant > 0)
        r.TailleEnPX = ConvertirTaille(*px, ADPICourant, dpi);
    r.TailleEnMM = Entier(ensemble, ReglageTailleEnMM);
    r.Disponible = Booleen(ensemble, ReglageDisponible);
    r.Editable = Booleen(ensemble, ReglageEditable);
    r.Rang = Entier(ensemble, ReglageRang);
    r.Visible = Booleen(ensemble, ReglageVisible);
    // The same rule as GetTri: -1 counts as unsorted, and a direction that is 0 or missing is
    // reported as unknown.
    if (const std::optional<int32_t> niveau = Entier(ensemble, ReglageTri); niveau && *niveau != -1) {
        r.Triee = true;
        r.NiveauTri = *niveau;
        const int32_t sens = Entier(ensemble, ReglageSensTri).value_or(0);
        r.SensConnu = sens != 0;
        if (r.SensConnu) r.Sens = sens < 0 ? -1 : 1;
    }
    return r;
}

// ---------------------------------------------------------------- the user's personalisation

TPUSerialisationColonnes::TPUSerialisationColonnes(const QString& ANom)
    : inherited(1, 0, ANom, TypeNaturePersistance::NP_Fichier),
      FImplRef(NewObject<TImplPersistanceColonnes>()),
      FImpl(FImplRef.Get())
{
}

// Works on a store made by the caller and shares its ownership. FImpl is taken from FImplRef, not
// from the parameter, which is empty once moved from; this relies on FImplRef being declared
// before FImpl.
TPUSerialisationColonnes::TPUSerialisationColonnes(const QString& ANom, RefPtr<TImplPersistanceColonnes> AImpl)
    : inherited(1, 0, ANom, TypeNaturePersistance::NP_Fichier), FImplRef(std::move(AImpl)), FImpl(FImplRef.Get())
{
}

TPUSerialisationColonnes::~TPUSerialisationColonnes() = default;

void TPUSerialisationColonnes::Initialiser() { FImpl->Proprietes().Vider(); }

void TPUSerialisationColonnes::Ecrire(IFormatter* AFormatter)
{
    TSauvegardeurTLV::EcrireTLV(FImpl->Proprietes(), AFormatter->GetFlux());
}

// The result is true whenever the read returns; a failure leaves through the exception and not
// through the result.
bool TPUSerialisationColonnes::Lire(IFormatter* AFormatter)
{
    // A damaged block raises; properties of unknown types are only skipped.
    TSauvegardeurTLV::LireTLV(FImpl->Proprietes(), AFormatter->GetFlux());
    return true;
}

TPersonnalisationUtilisateur* TInstanciateurPUSerialisationColonnes::Instancier(const QString& ANom)
{
    return NewObject<TPUSerialisationColonnes>(ANom);
}

// Ties the class to the factory that builds one object per requested name. PersistanceColonnes
// looks objects up under this same class.
void TPersonnalisationsListes::DeclarerPUs()
{
    DeclarerPUMultiple(TPUSerialisationColonnes::StaticClass(), {}, NewObject<TInstanciateurPUSerialisationColonnes>());
}

IPersistanceColonnes* TPersonnalisationsListes::PersistanceColonnes(const QString& ANom)
{
    // The cast is not checked at run time: it relies on the factory registered in DeclarerPUs,
    // which creates exactly this type. A null result would stay null through both pointer
    // conversions.
    return static_cast<TPUSerialisationColonnes*>(
        TrouverPU(TPUSerialisationColonnes::StaticClass(), {ANom}, false, true));
}
