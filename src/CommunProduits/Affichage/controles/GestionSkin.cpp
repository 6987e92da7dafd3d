/*
 * Owns the numbered skin data of the program and the sorted lists of colour sets offered by name
 * or position. The constructor installs the application style, fills the lists, creates skins 0
 * and 1 and subscribes to the window colour event, which recolours skin 1. AppliquerSkin hands a
 * component the address of a skin owned here. The free functions at the end fetch the shared
 * instance from the extension dictionary.
 */
#include "CommunProduits/Affichage/controles/GestionSkin.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "communication/GestionnaireInvocateursMultiples.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/containers/ContainerErrors.h"

#include <QApplication>
#include <algorithm>

namespace {

VW_RESOURCESTRING(SGestionSkinCleIntrouvable, "Élément introuvable");

VW_RESOURCESTRING(SGestionSkinNonSkinnable, "Interface non supportée");

// Positions in the drawing layer's tables (their names are translatable).
constexpr size_t IndexJeuNeutre = 1;
// These indices depend on the order of the tables: moving an entry there changes which set is
// taken, with no error.
constexpr size_t IndexJeuCitrouille = 4;
constexpr size_t IndexJeuSecondaireBleu = 2;

// Four colours 0 and no name.
TJeuxCouleurs JeuVide()
{
    return TJeuxCouleurs{0, 0, 0, 0, QString()};
}

int32_t ComparerNoms(const QString& A, const QString& B, uint32_t AOptions)
{
    // Subtracting CSTR_EQUAL gives 0 for equal names and otherwise a sign, which is what the sort
    // and the lookup by name test.
    return CompareStringEx(QString(), AOptions, reinterpret_cast<const char16_t*>(A.utf16()), int32_t(A.size()),
                           reinterpret_cast<const char16_t*>(B.utf16()), int32_t(B.size())) - WinLocale::CSTR_EQUAL;
}

void Trier(std::vector<TJeuxCouleurs>& AJeux)
{
    const TComparerJeuxCouleurs comparer;
    // Sets whose names compare equal keep their order from the table.
    std::stable_sort(AJeux.begin(), AJeux.end(),
                     [&comparer](const TJeuxCouleurs& A, const TJeuxCouleurs& B) { return comparer.Compare(A, B) < 0; });
}

QString NomALaPosition(const std::vector<TJeuxCouleurs>& AJeux, int32_t APosition)
{
    // The two ends differ: a negative position raises, while one past the end gives an empty name.
    if (APosition < 0) Conteneurs::LeverArgumentHorsLimites();
    return size_t(APosition) < AJeux.size() ? AJeux[size_t(APosition)].Nom : QString();
}

TJeuxCouleurs JeuALaPosition(const std::vector<TJeuxCouleurs>& AJeux, int32_t APosition, const TJeuxCouleurs& AParDefaut)
{
    if (APosition < 0) Conteneurs::LeverArgumentHorsLimites();
    return size_t(APosition) < AJeux.size() ? AJeux[size_t(APosition)] : AParDefaut;
}

bool JeuParNom(const std::vector<TJeuxCouleurs>& AJeux, const QString& ANom, TJeuxCouleurs& AJeu)
{
    // The search ignores case, unlike the sort, and the first match in sorted order wins.
    for (const TJeuxCouleurs& j : AJeux)
        if (ComparerNoms(j.Nom, ANom, WinLocale::NORM_IGNORECASE) == 0) {
            AJeu = j;
            return true;
        }
    // The output is overwritten on failure too, so a caller cannot keep a default in it.
    AJeu = JeuVide();
    return false;
}

} // namespace

int32_t TComparerJeuxCouleurs::Compare(const TJeuxCouleurs& A, const TJeuxCouleurs& B) const
{
    return ComparerNoms(A.Nom, B.Nom, 0);
}

TGestionSkin::TGestionSkin(TGestionnaireInvocateursMultiples* AInvocateurs)
    : inherited(true), FInvocateurs(AInvocateurs), FJeuCouleursCourant(JeuVide())
{
    ActiverStyle();
    // Held in a local so that both iterators below belong to the same table. A table of 10 entries
    // would give the 7 at indices 2 to 8.
    const TVWJeuxCouleursArr table = JeuxCouleursDisponibles();
    // the coloured sets: not "GRIS", "NEUTRE" nor the table's last one
    FJeux.assign(table.begin() + IndexJeuNeutre + 1, table.end() - 1);
    FJeuxSecondaires = SecondaryColourSets();
    Trier(FJeux);
    Trier(FJeuxSecondaires);
    // The skins must exist before SetJeuCouleurs, which reaches them through GetSkinData and would
    // raise for a missing number.
    SetSkinData(0, std::make_unique<TVWSkinData>());
    SetSkinData(1, std::make_unique<TVWSkinData>());
    SetJeuCouleurs(0, table[IndexJeuCitrouille]);
    SetJeuCouleurs(1, table[IndexJeuNeutre]);
    if (FInvocateurs)
        FInvocateurs->GetInvocateur<TJeuCouleursFenetreChangeEvent>()->Abonner(
            TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurJeuCouleursFenetreChange>(this), false);
}

TGestionSkin::~TGestionSkin()
{
    // The subscription is bound to this object, so it must be withdrawn before the object goes.
    if (FInvocateurs)
        FInvocateurs->GetInvocateur<TJeuCouleursFenetreChangeEvent>()->Desabonner(
            TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurJeuCouleursFenetreChange>(this));
}

void TGestionSkin::ActiverStyle()
{
    const TypeGestionThemesVCL& options = GestionThemesVCL();
    // With no active theme, the application's style is left alone and FStyleCharge is not set.
    if (!options.themeactif) return;
    QString feuille;
    QString nom;
    if (options.chargementdepuisfichier) {
        feuille = FeuilleStyleFichier(options.fichier);
        nom = options.fichier;
    } else {
        nom = options.ModeSombre ? QStringLiteral("THEME_VWSOMBRE") : QStringLiteral("THEME_VW");
        feuille = FeuilleStyleRessource(nom);
    }
    // a program without widgets keeps the sheet unapplied: there is nothing to paint
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // QApplication takes ownership of the style, so it is not deleted here. The palette comes
        // from the same object, and the sheet goes on top of both.
        auto* style = new TStyleVW(options.ModeSombre);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
        qApp->setStyleSheet(feuille);
    }
    FStyleCharge = nom;
}

void TGestionSkin::SetSkinData(int32_t ANumero, std::unique_ptr<TVWSkinData> ASkinData)
{
    // Whatever colours the caller had put in the skin data are replaced by the neutral set. The
    // pointer must not be null.
    ASkinData->AffecterJeuCouleurs(JeuxCouleursDisponibles()[IndexJeuNeutre]);
    // The list only grows, and skipped numbers stay null: adding number 4 to two skins makes five
    // slots, with 2 and 3 empty. GetSkinData returns null for those.
    if (FSkinData.size() < size_t(ANumero) + 1) FSkinData.resize(size_t(ANumero) + 1);
    // Replacing a skin frees the former one, so addresses obtained earlier for this number are no
    // longer valid.
    FSkinData[size_t(ANumero)] = std::move(ASkinData);
}

void TGestionSkin::SurJeuCouleursFenetreChange(const TJeuxCouleurs& AJeuxCouleurs)
{
    // Only the skin data changes here. The set recorded under key 1 stays as it was.
    if (FSkinData.size() > 1 && FSkinData[1]) FSkinData[1]->AffecterJeuCouleurs(AJeuxCouleurs);
}

TVWSkinData* TGestionSkin::GetSkinData(int32_t ANumero)
{
    if (ANumero < 0 || size_t(ANumero) >= FSkinData.size()) Conteneurs::LeverArgumentHorsLimites();
    return FSkinData[size_t(ANumero)].get();
}

void TGestionSkin::AppliquerSkin(QObject* AComposant, int32_t ANumero)
{
    const RefPtr<ISkinnable> s = InterfaceDe<ISkinnable>(AComposant);
    if (!s) throw EIntfCastError(LoadResString(SGestionSkinNonSkinnable));
    s->SetVWSkinData(GetSkinData(ANumero));
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursSkin(int32_t ANumero)
{
    // Reads the colours the skin holds now, whereas GetJeuCouleurs returns the set last recorded
    // for the key. The two can differ for skin 1 after a window colour event.
    return GetSkinData(ANumero)->JeuCouleurs;
}

TJeuxCouleurs TGestionSkin::GetJeuCouleurs(int32_t ACle)
{
    const auto it = FJeuxParCle.find(ACle);
    if (it == FJeuxParCle.end()) throw EListError(LoadResString(SGestionSkinCleIntrouvable));
    return it->second;
}

// The key is also the skin number: the set is recorded for GetJeuCouleurs and applied to that
// skin's data.
void TGestionSkin::SetJeuCouleurs(int32_t ACle, const TJeuxCouleurs& AJeuCouleurs)
{
    FJeuxParCle[ACle] = AJeuCouleurs;
    GetSkinData(ACle)->AffecterJeuCouleurs(AJeuCouleurs);
}

int32_t TGestionSkin::GetNombreJeuxCouleurs() { return int32_t(FJeux.size()); }
QString TGestionSkin::GetNomJeuCouleurs(int32_t APosition) { return NomALaPosition(FJeux, APosition); }

bool TGestionSkin::GetJeuCouleursParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs)
{
    return JeuParNom(FJeux, ANom, AJeuCouleurs);
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursParIndex(int32_t APosition)
{
    // A position past the end gives the neutral set, which the constructor leaves out of this
    // list.
    return JeuALaPosition(FJeux, APosition, JeuxCouleursDisponibles()[IndexJeuNeutre]);
}

int32_t TGestionSkin::GetNombreJeuxCouleursSecondaires() { return int32_t(FJeuxSecondaires.size()); }
QString TGestionSkin::GetNomJeuCouleursSecondaire(int32_t APosition) { return NomALaPosition(FJeuxSecondaires, APosition); }

bool TGestionSkin::GetJeuCouleursSecondaireParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs)
{
    return JeuParNom(FJeuxSecondaires, ANom, AJeuCouleurs);
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursSecondaireParIndex(int32_t APosition)
{
    // The fallback index refers to the table's own order, not to the sorted list.
    return JeuALaPosition(FJeuxSecondaires, APosition, SecondaryColourSets()[IndexJeuSecondaireBleu]);
}

// The current set is only remembered: it starts empty, and setting it recolours no skin.
TJeuxCouleurs TGestionSkin::GetJeuCouleursCourant() { return FJeuCouleursCourant; }
void TGestionSkin::SetJeuCouleursCourant(const TJeuxCouleurs& AJeuCouleurs) { FJeuCouleursCourant = AJeuCouleurs; }

bool TryGetGestionSkin(RefPtr<IGestionSkin>& AGestion)
{
    // An entry that is found but holds a null reference counts as absent, so True guarantees a
    // usable AGestion.
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestion) && AGestion;
}

RefPtr<IGestionSkin> GetGestionSkin()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionSkin>();
}
