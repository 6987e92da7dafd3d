/*
 * Carries the display settings of the console's lists between the stores given by PersistanceListe
 * and the XML elements given by FParametres. ChargerSiNecessaire reads the file once, passing each
 * list through LireListe, which rescales saved widths to the current screen resolution;
 * Enregistrer writes every list back through EcrireColonnes along with the resolution in use. The
 * column names built for reading and for writing must stay identical, or a setting saved under one
 * name is not found at the next load. Family columns depend on a loaded user base, so a save made
 * without one copies the family entries already in the file.
 */
#include "console/users/GestionASParametresAffichage.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "serialisation/xml/XMLUtils.h"
#include "servers/EntiteAdministrable.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include "sessions/types/TypesBaseUtilisateurs.h"
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <limits>

namespace LectureParametresAffichage {

// Three outcomes: true, false, or no value when the text is neither a number nor True/False, so
// that each caller picks its own default. Any finite number other than 0 counts as true: "2" gives
// true, " 0 " gives false after trimming, and an empty text gives no value.
std::optional<bool> Booleen(const QString& ATexte)
{
    // the writer's own two texts, numbers in every locale, without forming a locale each time
    if (ATexte == QLatin1String("-1")) return true;
    if (ATexte == QLatin1String("0")) return false;
    bool ok = false;
    const double v = QLocale().toDouble(ATexte.trimmed(), &ok);
    // A text read as infinity or NaN is not taken as a number; it falls through to the word
    // comparisons and ends as no value.
    if (ok && std::isfinite(v)) return v != 0;
    if (ATexte.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (ATexte.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// Strict reading: the whole trimmed text must be a decimal number that fits 64 bits. "12px", an
// empty text and an overflow all give no value, unlike EntierSansControle, which keeps the leading
// digits.
std::optional<int64_t> Entier(const QString& ATexte)
{
    bool ok = false;
    const qlonglong v = ATexte.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return int64_t(v);
}

// Lenient reading that cannot fail: leading spaces, an optional sign, an optional hexadecimal
// prefix ($, x or 0x), then digits up to the first character that is not one. "12px" gives 12,
// "-$1F" gives -31, and an empty text or one without digits gives 0.
int32_t EntierSansControle(const QString& ATexte)
{
    qsizetype i = 0;
    const qsizetype n = ATexte.size();
    while (i < n && ATexte[i] == u' ') ++i;
    bool negatif = false;
    if (i < n && (ATexte[i] == u'-' || ATexte[i] == u'+')) negatif = ATexte[i++] == u'-';
    int base = 10;
    if (i < n && ATexte[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (ATexte[i] == u'x' || ATexte[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && ATexte[i] == u'0' && (ATexte[i + 1] == u'x' || ATexte[i + 1] == u'X')) {
        // Both characters of 0x are skipped together; a 0 not followed by x stays in place and is
        // read as an ordinary decimal digit.
        base = 16;
        i += 2;
    }
    // wraps as a 32-bit value would rather than overflowing
    uint32_t valeur = 0;
    for (; i < n; ++i) {
        // Only ASCII digits are accepted, since isDigit alone is also true for the digits of other
        // scripts, whose distance from '0' would give a wrong value. Letters count only in base
        // 16; -1 marks the end of the number.
        const int chiffre = QChar(ATexte[i]).isDigit() && ATexte[i].unicode() < 128 ? ATexte[i].unicode() - '0'
                            : base == 16 && ATexte[i].toLower() >= u'a' && ATexte[i].toLower() <= u'f'
                                ? ATexte[i].toLower().unicode() - 'a' + 10
                                : -1;
        if (chiffre < 0) break;
        // Unsigned arithmetic makes the wrap well defined: "4294967297" gives 1.
        valeur = valeur * uint32_t(base) + uint32_t(chiffre);
    }
    // The sign is applied while still unsigned, so that "-2147483648" reaches the lowest 32-bit
    // value without a signed overflow.
    return int32_t(negatif ? 0u - valeur : valeur);
}

} // namespace LectureParametresAffichage

namespace {

using namespace LectureParametresAffichage;

// Walks from Min to Max by steps of one, so the enumeration must have no gaps; its order is also
// the order in which columns are read and written.
template <typename E>
QList<E> EnumValues()
{
    QList<E> r;
    for (int32_t i = TraitsEnum<E>::Min; i <= TraitsEnum<E>::Max; ++i) r << static_cast<E>(i);
    return r;
}

// A family column's element name is this prefix followed by the family's ident in decimal: ident
// 12 gives ColUtilisateurFamille12.
const QString PrefixeFamille = QStringLiteral("ColUtilisateurFamille");

// AExiste tells a missing node from a text. With a path ending in text (), an element that is
// present but empty has no text node and so counts as missing.
QString Texte(const TNoeudDOM& ANoeud, const char* AXPath, bool& AExiste)
{
    const TNoeudDOM n = ANoeud.SelectNode(QString::fromLatin1(AXPath));
    AExiste = bool(n);
    return n ? n.NodeValue() : QString();
}

// A resolution of 0 or below, or one that does not read, is no resolution.
std::optional<int32_t> LireDPI(const TNoeudDOM& AElement)
{
    bool existe = false;
    const QString t = Texte(AElement, "DPI/text ()", existe);
    if (!existe) return std::nullopt;
    const std::optional<int64_t> v = Entier(t);
    // The upper bound keeps the narrowing below exact; being above 0 matters because LireListe
    // divides by this value.
    if (!v || *v <= 0 || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(*v);
}

// Missing, unreadable, negative or larger than 32 bits all give 0, the value NumeroDeIdent and
// IdentDeNumero treat as no family.
uint32_t LireIdent(const TNoeudDOM& AElement, const char* AXPath)
{
    bool existe = false;
    const std::optional<int64_t> v = Entier(Texte(AElement, AXPath, existe));
    return v && *v >= 0 && *v <= std::numeric_limits<uint32_t>::max() ? uint32_t(*v) : 0;
}

// Writes the two texts that Booleen recognises first, before it forms any locale.
QString TexteBooleen(bool AValeur)
{
    return AValeur ? QStringLiteral("-1") : QStringLiteral("0");
}

// What an entity without families keeps of the other's writing: the family columns and the
// sorted columns naming one, as plain names and texts.
struct TypeElementConserve
{
    QString Nom;
    QList<QPair<QString, QString>> Enfants;
    // The direct text nodes joined, which includes any spacing between child elements; Restituer
    // therefore uses it only when Enfants is empty.
    QString Texte;
};

// Copies names and texts into plain strings, so the result does not depend on the old nodes once
// the element is rewritten. It goes one level deep, which is enough for a column holding Rang,
// Visibilite and Largeur: attributes and deeper elements are not copied.
TypeElementConserve Conserver(const TNoeudDOM& ANoeud)
{
    TypeElementConserve e{ANoeud.NodeName(), {}, {}};
    const TListeNoeudsDOM enfants = ANoeud.ChildNodes();
    for (int32_t i = 0; i < enfants.Length(); ++i) {
        const TNoeudDOM c = enfants.Item(i);
        if (c.EstElement()) {
            const TNoeudDOM t = c.SelectNode(QStringLiteral("text ()"));
            e.Enfants << QPair<QString, QString>(c.NodeName(), t ? t.NodeValue() : QString());
        } else if (c.NodeType() == CodesDOM::TEXT_NODE) {
            e.Texte += c.NodeValue();
        }
    }
    return e;
}

// The reverse of Conserver: an element with text alone comes back as a text element, such as a
// sort entry; one with children comes back with each child's text, such as a column.
void Restituer(TNoeudDOM APere, const TypeElementConserve& AElement)
{
    TNoeudDOM n = AElement.Enfants.isEmpty() && !AElement.Texte.isEmpty()
                      ? TXMLUtils::AjouterNoeudTexte(APere, AElement.Nom, AElement.Texte)
                      : TXMLUtils::AjouterNoeudFils(APere, AElement.Nom);
    for (const auto& [nom, texte] : AElement.Enfants) TXMLUtils::AjouterNoeudTexte(n, nom, texte);
}

// An element holding one text: a new element has no text to look for before adding its own.
void AjouterTexte(TDocumentDOM& ADocument, TNoeudDOM& APere, const QString& ANom, const QString& ATexte)
{
    TNoeudDOM e = ADocument.CreateElement(ANom);
    e.AppendChild(ADocument.CreateTextNode(ATexte));
    APere.AppendChild(e);
}

// A file holding one of our elements twice gave the older one back at the next reading, after
// the save replaced only the first: the element just written stays alone of its name.
void OterDoublons(const TNoeudDOM& AElement)
{
    TNoeudDOM pere = AElement.ParentNode();
    if (!pere) return;
    const QString nom = AElement.NodeName();
    for (TNoeudDOM n = pere.FirstChild(); n;) {
        // The next sibling is taken before the removal, because a removed node no longer leads to
        // the rest of the parent's children.
        const TNoeudDOM suivant = n.NextSibling();
        if (n.EstElement() && !(n == AElement) && n.NodeName() == nom) pere.RemoveChild(n);
        n = suivant;
    }
}

// The bare prefix is refused: something must follow it for the name to designate one family.
bool EstNomFamille(const QString& ANom)
{
    return ANom.startsWith(PrefixeFamille) && ANom != PrefixeFamille;
}

} // namespace

// --- the users list's parameters

uint32_t TParametresListeUtilisateurs::NumeroDeIdent(uint32_t AIdent)
{
    TBaseXiUTI* base = FBase ? FBase() : nullptr;
    if (!base || AIdent == 0) return 0;
    return base->XiFamilleBU()->NumeroDeIdent(AIdent);
}

// The counterpart of NumeroDeIdent, with the same convention: 0 in gives 0 out, and so does the
// lack of a loaded base, so a result of 0 does not prove that the family is gone.
uint32_t TParametresListeUtilisateurs::IdentDeNumero(uint32_t ANumero)
{
    TBaseXiUTI* base = FBase ? FBase() : nullptr;
    if (!base || ANumero == 0) return 0;
    return base->XiFamilleBU()->IdentDeNumero(ANumero);
}

// --- the extension

TGestionASParametresAffichage::TGestionASParametresAffichage(TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                                             IPersistanceParametresApplicatif* AParametres)
    : inherited(false), FEntite(AEntite), FParametres(AParametres), FBase(ABase),
      FPersonnalisations(NewObject<TPersonnalisationsUtilisateurASMD>()),
      FParametresListe(NewObject<TParametresListeUtilisateurs>([this] { return BaseChargee(); }))
{
    // The entity may be null: the object is then not registered, and BaseChargee can find a base
    // only through ABase.
    if (FEntite) FEntite->EnregistrerObjet(StaticClass(), this, false, false, true);
}

TGestionASParametresAffichage::~TGestionASParametresAffichage() = default;

// Loading and saving both cope with its absence: ChargerSiNecessaire skips these parameters, and
// Enregistrer then writes 0 for both idents and false for FamilleAvecCumul.
void TGestionASParametresAffichage::LibererParametresListe()
{
    FParametresListe.reset();
}

// A supplied function takes precedence over the screens. Otherwise the screen of the focused
// window is used, then the primary one, then 96, the same base at which the default widths are
// expressed.
int32_t TGestionASParametresAffichage::ResolutionCourante()
{
    if (FournisseurResolution) return FournisseurResolution();
    QScreen* ecran = nullptr;
    if (QWindow* w = QGuiApplication::focusWindow()) ecran = w->screen();
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? int32_t(std::lround(ecran->logicalDotsPerInch())) : 96;
}

TBaseXiUTI* TGestionASParametresAffichage::BaseChargee() const
{
    // When a base manager was given, its answer is final: a null base from it does not lead to a
    // search through the entity.
    if (FBase) return FBase->GetBaseXi();
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(FEntite);
    IGestionBaseUtilisateurs* gestion = serveur ? serveur->GetGestionBaseUtilisateurs() : nullptr;
    return gestion ? gestion->GetBaseXi() : nullptr;
}

// Returns idents, not numbers, because the file's element names are built on idents. The list is
// empty both without a base and with a base that has no user family; Enregistrer tells the two
// apart by calling BaseChargee itself.
QList<uint32_t> TGestionASParametresAffichage::IdentsFamillesUtilisateurs()
{
    QList<uint32_t> r;
    TBaseXiUTI* base = BaseChargee();
    if (!base) return r;
    for (const uint32_t numero : base->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur))
        if (const uint32_t ident = base->XiFamilleBU()->IdentDeNumero(numero)) r << ident;
    return r;
}

// Applies one saved element to the store of its list. A column with no element in the file is left
// as the store has it; a column that is there but lacks a value gets a default: rank 0, visible,
// default width.
void TGestionASParametresAffichage::LireListe(const TNoeudDOM& AElement, const QString& ACleListe,
                                              const QList<TypeColonneLue>& AColonnes)
{
    // The emptiness test must come before anything is written to the store, otherwise the list
    // would never look new.
    IPersistanceColonnes* p = PersistanceListe(ACleListe);
    // a store that holds nothing has no sort to clear
    const bool neuve = p->EstVide();
    const int32_t courante = ResolutionCourante();
    const std::optional<int32_t> dpi = LireDPI(AElement);
    // the widths below are converted to the current resolution, which is then theirs
    p->SetDPIMemorise(courante);
    const TNoeudDOM liste = AElement.SelectNode(QStringLiteral("ListeColonnes"));
    if (!liste) return;
    // the columns' elements by name in one walk (the first of a name, as a path would find it):
    // looking each one up walked every column for each
    QHash<QString, TNoeudDOM> elements;
    for (TNoeudDOM n = liste.FirstChild(); n; n = n.NextSibling())
        if (n.EstElement())
            if (const QString nom = n.NodeName(); !elements.contains(nom)) elements.insert(nom, n);
    for (const TypeColonneLue& c : AColonnes) {
        const auto trouve = elements.constFind(c.Element);
        if (trouve == elements.constEnd()) continue;
        const TNoeudDOM& e = *trouve;
        bool existe = false;
        const QString rang = Texte(e, "Rang/text ()", existe);
        p->SetRang(c.Cle, existe ? EntierSansControle(rang) : 0);
        const std::optional<bool> visible = Booleen(Texte(e, "Visibilite/text ()", existe));
        // Only a readable false hides a column; a missing or unreadable value leaves it visible.
        p->SetVisible(c.Cle, !existe || !visible || *visible);
        const std::optional<int64_t> largeur = Entier(Texte(e, "Largeur/text ()", existe));
        // Default widths are given for 96 dots per inch: 100 becomes 125 at 120.
        int64_t taille = int64_t(std::trunc(double(c.LargeurDefaut) * courante / 96.0));
        // A saved width is used only with the resolution it was saved at: 150 saved at 96 becomes
        // 225 at 144. Without a valid DPI its scale is unknown, and the default stays.
        if (existe && largeur && dpi) taille = int64_t(std::trunc(double(*largeur) * courante / *dpi));
        p->SetTailleEnPX(c.Cle, int32_t(std::clamp<int64_t>(taille, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max())));
        // A column that is not sorted is still written when the store already held something, so
        // that an older sort is cleared.
        if (c.Triee || !neuve) p->SetTriColonne(c.Cle, c.Triee, 1, false, 0);
    }
}

// Does its work once. Without FParametres it returns before FCharge is set, so a later call can
// still load. Family columns are read only if a user base is loaded at the time of this call.
void TGestionASParametresAffichage::ChargerSiNecessaire()
{
    if (FCharge || !FParametres) return;
    TNoeudDOM element;
    bool secours = false;
    int32_t version = 0;
    if (FParametres->TryGetNoeud(QLatin1String(NomElementUtilisateurs), element, secours, version)) {
        // The sort used when the file names none or names an unknown column.
        auto colonneTriee = TypeColonneUtilisateurs::ColUtilisateurIdentifiantConnexion;
        uint32_t identTrie = 0;
        bool existe = false;
        const QString tri = Texte(element, "ColonneTri/text ()", existe);
        if (existe) {
            bool trouvee = false;
            for (const TypeColonneUtilisateurs c : EnumValues<TypeColonneUtilisateurs>())
                if (CleColonneUtilisateurs(c) == tri) {
                    colonneTriee = c;
                    trouvee = true;
                }
            if (!trouvee && EstNomFamille(tri)) {
                colonneTriee = TypeColonneUtilisateurs::ColUtilisateurFamille;
                // The ident directly follows the prefix, as Enregistrer writes it:
                // ColUtilisateurFamille12 gives 12. If that does not read as a number, one
                // separating character is skipped, so ColUtilisateurFamille_12 also gives 12.
                std::optional<int64_t> ident = Entier(tri.mid(PrefixeFamille.size()));
                if (!ident) ident = Entier(tri.mid(PrefixeFamille.size() + 1));
                // An ident that does not fit leaves 0, and the sort then falls on the general
                // family column in the loop below rather than on a particular family.
                identTrie = ident && *ident > 0 && *ident <= std::numeric_limits<uint32_t>::max() ? uint32_t(*ident) : 0;
            }
        }
        QList<TypeColonneLue> colonnes;
        for (const TypeColonneUtilisateurs c : EnumValues<TypeColonneUtilisateurs>())
            colonnes << TypeColonneLue{CleColonneUtilisateurs(c), CleColonneUtilisateurs(c), LargeurDefautColonneUtilisateurs(c),
                                       c == colonneTriee && identTrie == 0};
        for (const uint32_t ident : IdentsFamillesUtilisateurs())
            colonnes << TypeColonneLue{PrefixeFamille + QString::number(ident), CleColonneFamille(int32_t(ident)),
                                       LargeurDefautFamille,
                                       colonneTriee == TypeColonneUtilisateurs::ColUtilisateurFamille && identTrie == ident};
        LireListe(element, QLatin1String(CleListeUtilisateurs), colonnes);
        if (FParametresListe) {
            FParametresListe->IdentFamilleUtiCumul = LireIdent(element, "IdentFamilleUtiCumul/text ()");
            FParametresListe->IdentFamilleUtiCourante = LireIdent(element, "IdentFamilleUtiCourante/text ()");
            const std::optional<bool> cumul = Booleen(Texte(element, "FamilleAvecCumul/text ()", existe));
            // Unlike a column's visibility, a missing or unreadable value here means false.
            FParametresListe->FamilleAvecCumul = existe && cumul && *cumul;
        }
    }
    if (FParametres->TryGetNoeud(QLatin1String(NomElementSauvegardes), element, secours, version)) {
        QList<TypeColonneLue> colonnes;
        for (const TypeColonneSauvegardesEtArchives c : EnumValues<TypeColonneSauvegardesEtArchives>()) {
            const QString nom = TUtilitaireColonneSauvegardesEtArchives::NomColonne(c);
            colonnes << TypeColonneLue{nom, nom, TUtilitaireColonneSauvegardesEtArchives::LargeurParDefaut(c), false};
        }
        LireListe(element, QLatin1String(CleListeSauvegardesEtArchives), colonnes);
    }
    for (const TypeListeDeclaree& l : FListesDeclarees) LireListeDeclaree(l);
    // Set last: until then DeclarerListe only records a list, which the loop above reads; from
    // here on it reads a newly declared list at once.
    FCharge = true;
}

// A missing element changes nothing in the list's store. The column's name serves both as element
// name and as store key, as it does when Enregistrer writes these lists.
void TGestionASParametresAffichage::LireListeDeclaree(const TypeListeDeclaree& AListe)
{
    TNoeudDOM element;
    bool secours = false;
    int32_t version = 0;
    if (!FParametres || !FParametres->TryGetNoeud(AListe.Element, element, secours, version)) return;
    QList<TypeColonneLue> colonnes;
    for (const auto& [nom, largeur] : AListe.Colonnes) colonnes << TypeColonneLue{nom, nom, largeur, false};
    LireListe(element, AListe.Cle, colonnes);
}

// May be called before or after the loading, with the same result. The key identifies the list: a
// second declaration with the same key is ignored, even if its element or columns differ.
void TGestionASParametresAffichage::DeclarerListe(const QString& AElement, const QString& ACle,
                                                  const QList<QPair<QString, int32_t>>& AColonnes)
{
    for (const TypeListeDeclaree& l : FListesDeclarees)
        if (l.Cle == ACle) return;
    FListesDeclarees.append({AElement, ACle, AColonnes});
    if (FCharge) LireListeDeclaree(FListesDeclarees.last());
}

// Each column gets its element even when the store knows nothing of it; only the known values are
// added inside, and LireListe supplies defaults for the others. ADPI must be the value the caller
// writes in DPI, since the widths are rescaled from it at the next load.
void TGestionASParametresAffichage::EcrireColonnes(TDocumentDOM& ADocument, TNoeudDOM AListe, IPersistanceColonnes* APersistance,
                                                   const QList<QPair<QString, QString>>& AColonnes, int32_t ADPI)
{
    const QString nomRang = QStringLiteral("Rang"), nomVisibilite = QStringLiteral("Visibilite"),
                  nomLargeur = QStringLiteral("Largeur");
    for (const auto& [element, cle] : AColonnes) {
        TNoeudDOM e = TXMLUtils::AjouterNoeudFils(AListe, element);
        int32_t rang = 0;
        if (APersistance->GetRang(cle, rang)) AjouterTexte(ADocument, e, nomRang, QString::number(rang));
        bool visible = true;
        if (APersistance->GetVisible(cle, visible)) AjouterTexte(ADocument, e, nomVisibilite, TexteBooleen(visible));
        int64_t taille = 0;
        if (APersistance->GetTailleEnPX(cle, taille, ADPI)) AjouterTexte(ADocument, e, nomLargeur, QString::number(taille));
    }
}

// Writes what the stores hold at this moment and does not load first. Without FParametres it does
// nothing.
void TGestionASParametresAffichage::Enregistrer()
{
    if (!FParametres) return;
    // the read, change and save of the file as one, against the other programs that share it
    auto* fichier = dynamic_cast<TPersistanceParametresApplicatif*>(FParametres.Get());
    // Declared at function level so that the lock lasts until the return, after the final save. It
    // is taken only for the concrete class that offers one; another implementation of the
    // interface is saved without it.
    std::optional<TTenueVerrouMachine> tenue;
    if (fichier) tenue.emplace(fichier->Verrou());

    const int32_t dpi = ResolutionCourante();
    const QList<uint32_t> familles = IdentsFamillesUtilisateurs();
    // Tests the base and not the list of families: a loaded base without families lets old family
    // entries go, whereas an absent base says nothing about them, so they are kept.
    const bool avecFamilles = BaseChargee() != nullptr;
    QList<TypeElementConserve> trisConserves, colonnesConservees;
    if (!avecFamilles) {
        TNoeudDOM ancien;
        bool secours = false;
        int32_t version = 0;
        // The copy has to be made before GetOuCreerNoeud prepares the element for writing. A node
        // reported as secours is not a source for it, although ChargerSiNecessaire does read one.
        if (FParametres->TryGetNoeud(QLatin1String(NomElementUtilisateurs), ancien, secours, version) && !secours) {
            const TListeNoeudsDOM tris = ancien.SelectNodes(QStringLiteral("ColonneTri"));
            for (int32_t i = 0; i < tris.Length(); ++i)
                if (EstNomFamille(Conserver(tris.Item(i)).Texte)) trisConserves << Conserver(tris.Item(i));
            const TListeNoeudsDOM colonnes = ancien.SelectNodes(QStringLiteral("ListeColonnes/*"));
            for (int32_t i = 0; i < colonnes.Length(); ++i)
                if (EstNomFamille(colonnes.Item(i).NodeName())) colonnesConservees << Conserver(colonnes.Item(i));
        }
    }

    TNoeudDOM element = FParametres->GetOuCreerNoeud(QLatin1String(NomElementUtilisateurs), 1, true);
    OterDoublons(element);
    // This document also creates the nodes of the other lists below, so all the elements must come
    // from the same FParametres document.
    TDocumentDOM document = element.OwnerDocument();
    TXMLUtils::AjouterNoeudTexte(element, QStringLiteral("DPI"), QString::number(dpi));
    IPersistanceColonnes* utilisateurs = PersistanceListe(QLatin1String(CleListeUtilisateurs));
    QList<QPair<QString, QString>> colonnes;
    for (const TypeColonneUtilisateurs c : EnumValues<TypeColonneUtilisateurs>())
        colonnes << QPair<QString, QString>(CleColonneUtilisateurs(c), CleColonneUtilisateurs(c));
    for (const uint32_t ident : familles)
        colonnes << QPair<QString, QString>(PrefixeFamille + QString::number(ident), CleColonneFamille(int32_t(ident)));
    for (const auto& [nom, cle] : colonnes) {
        int32_t niveau = 0;
        bool sensConnu = false;
        int8_t sens = 0;
        // Adds an entry for each sorted column, by name alone; the level and direction are not
        // written, and the loading looks only at the first entry.
        if (utilisateurs->GetTri(cle, niveau, sensConnu, sens)) TXMLUtils::AjouterNoeudTexte(element, QStringLiteral("ColonneTri"), nom);
    }
    for (const TypeElementConserve& t : trisConserves) Restituer(element, t);
    TNoeudDOM liste = TXMLUtils::AjouterNoeudFils(element, QStringLiteral("ListeColonnes"));
    EcrireColonnes(document, liste, utilisateurs, colonnes, dpi);
    // The kept family columns go after the ordinary ones; their position does not matter, since
    // LireListe finds columns by name and their order is carried by Rang.
    for (const TypeElementConserve& c : colonnesConservees) Restituer(liste, c);
    const TParametresListeUtilisateurs* p = FParametresListe.get();
    TXMLUtils::AjouterNoeudTexte(element, QStringLiteral("IdentFamilleUtiCumul"), QString::number(p ? p->IdentFamilleUtiCumul : 0));
    TXMLUtils::AjouterNoeudTexte(element, QStringLiteral("IdentFamilleUtiCourante"),
                                 QString::number(p ? p->IdentFamilleUtiCourante : 0));
    TXMLUtils::AjouterNoeudTexte(element, QStringLiteral("FamilleAvecCumul"), TexteBooleen(p && p->FamilleAvecCumul));

    TNoeudDOM sauvegardes = FParametres->GetOuCreerNoeud(QLatin1String(NomElementSauvegardes), 1, true);
    OterDoublons(sauvegardes);
    TXMLUtils::AjouterNoeudTexte(sauvegardes, QStringLiteral("DPI"), QString::number(dpi));
    QList<QPair<QString, QString>> colonnesSA;
    for (const TypeColonneSauvegardesEtArchives c : EnumValues<TypeColonneSauvegardesEtArchives>()) {
        const QString nom = TUtilitaireColonneSauvegardesEtArchives::NomColonne(c);
        colonnesSA << QPair<QString, QString>(nom, nom);
    }
    EcrireColonnes(document, TXMLUtils::AjouterNoeudFils(sauvegardes, QStringLiteral("ListeColonnes")),
                   PersistanceListe(QLatin1String(CleListeSauvegardesEtArchives)), colonnesSA, dpi);
    // Only declared lists are rewritten here, so a list has to be declared before the save for its
    // settings to be included.
    for (const TypeListeDeclaree& l : FListesDeclarees) {
        TNoeudDOM liste = FParametres->GetOuCreerNoeud(l.Element, 1, true);
        OterDoublons(liste);
        TXMLUtils::AjouterNoeudTexte(liste, QStringLiteral("DPI"), QString::number(dpi));
        QList<QPair<QString, QString>> colonnesListe;
        for (const auto& c : l.Colonnes) colonnesListe << QPair<QString, QString>(c.first, c.first);
        EcrireColonnes(document, TXMLUtils::AjouterNoeudFils(liste, QStringLiteral("ListeColonnes")), PersistanceListe(l.Cle),
                       colonnesListe, dpi);
    }
    // A single save once all the elements are complete, still under the lock when there is one.
    FParametres->Enregistrer();
}
