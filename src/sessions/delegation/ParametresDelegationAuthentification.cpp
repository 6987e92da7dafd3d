/*
 * Carries the settings common to all delegations between memory, a binary stream and an XML
 * element, and lets decorations add theirs to the same element. The binary form holds less than
 * the XML one: it leaves out the active flag, the spaces, the modes and an inactive forced entity
 * identifier. Decorations must be added before EcrireXML or LireXML, which call them last.
 * Parameter sets come from a table indexed by protocol, which gives nothing until
 * DefinirInstanciateurParametres has filled the entry. Lists of delegations are checked by
 * ChercherDoublonsDelegations, whose pairs TexteDoublonsDelegations puts into words.
 */
#include "sessions/delegation/ParametresDelegationAuthentification.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "security/Hachage.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include <QHash>

VW_RESOURCESTRING(SXmlDelegationTropGros, "Document XML de délégation trop gros : %d octets");
// Takes the name of the earlier delegation, that of the later one, then the identifier they share.
VW_RESOURCESTRING(SDelegationsMemeIdentifiant, "Les délégations « %s » et « %s » ont le même identifiant %s.");

namespace {

const QString AttrProtocole = QStringLiteral("Protocole");
const QString AttrId = QStringLiteral("Id");
const QString AttrNom = QStringLiteral("Nom");
// Used on two elements: on the delegation it is its own active flag, on the EntityIdForce child
// that of the forced identifier.
const QString AttrActif = QStringLiteral("Actif");
const QString AttrEspaces = QStringLiteral("Espaces");
const QString AttrModes = QStringLiteral("Modes");
const QString NoeudIdSourceIdentifiant = QStringLiteral("IdSourceIdentifiant");
const QString NoeudEntityIdForce = QStringLiteral("EntityIdForce");

QString TexteBool(bool AValeur)
{
    return AValeur ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

TParametresDelegationAuthentification::TParametresDelegationAuthentification(IAccesseurEspacesModesDeLogin* AAccesseur)
    : inherited(true), FAccesseur(AAccesseur)
{
}

QString TParametresDelegationAuthentification::GetEntityIdForce()
{
    return FEntityIdForceActif ? FEntityIdForce : QString();
}

// The first text stored wins and later calls only switch it on or off. Starting from nothing, "A"
// stores A, active; an empty text keeps A, inactive; "B" then makes A active again, and
// GetEntityIdForce returns A.
bool TParametresDelegationAuthentification::SetEntityIdForce(const QString& AEntityId)
{
    if (FEntityIdForce.isEmpty()) FEntityIdForce = AEntityId;
    FEntityIdForceActif = !AEntityId.isEmpty();
    return FEntityIdForceActif;
}

// Deserialiser must read the same five values in the same order. The forced identifier goes
// through its getter, so an inactive one is written as an empty text and its stored value is not
// carried.
void TParametresDelegationAuthentification::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    AFormateur->GetMethodesParametrees()->EcrireValeur(FProtocole);
    AFormateur->EcrireGUID(FId);
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireGUID(FIdSourceIdentifiant);
    AFormateur->EcrireString(GetEntityIdForce());
}

void TParametresDelegationAuthentification::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    FProtocole = AFormateur->GetMethodesParametrees()->LireValeur<TypeDelegationAuthentification>();
    FId = AFormateur->LireGUID();
    FNom = AFormateur->LireString();
    FIdSourceIdentifiant = AFormateur->LireGUID();
    // The setter's rule applies here too: an object that already holds a text keeps it, and the
    // text read only decides whether it is active.
    SetEntityIdForce(AFormateur->LireString());
}

// The decoration becomes an extension of this object under AIdInterface. Only one that also
// implements IDecorationParametresDelegationAuthentification takes part in the XML; for the others
// FDecorations has no entry and the loops over FIdsDecorations skip the null it returns.
void TParametresDelegationAuthentification::AjouterDecoration(const TGUID& AIdInterface, IInterface* ADecoration)
{
    const RefPtr<IAvecConteneur> avecConteneur = Interroger<IAvecConteneur>(ADecoration);
    if (!avecConteneur) return;
    // asked before aggregation: afterwards the decoration answers for this object only
    const RefPtr<IDecorationParametresDelegationAuthentification> decoration =
        Interroger<IDecorationParametresDelegationAuthentification>(ADecoration);
    if (AjouterExtension(AIdInterface, avecConteneur.Get()) && decoration)
        FDecorations.insert(AIdInterface, decoration.Get());
    FIdsDecorations.append(AIdInterface);
}

// Without AComplet the element lacks the identifier source, the forced identifier and the settings
// of the decorations; the attributes are the same in both cases.
void TParametresDelegationAuthentification::EcrireXML(TNoeudDOM ANoeud, bool AComplet)
{
    TXMLUtils::AffecterAttribut(ANoeud, AttrProtocole, NomValeur(FProtocole));
    TXMLUtils::AffecterAttribut(ANoeud, AttrId, FId.ToString());
    TXMLUtils::AffecterAttribut(ANoeud, AttrNom, FNom);
    if (AComplet) {
        TXMLUtils::AjouterNoeudTexte(ANoeud, NoeudIdSourceIdentifiant, FIdSourceIdentifiant.ToString());
        // Tests the stored text and not its activity, so an inactive identifier survives in XML,
        // marked by its own Actif attribute.
        if (!FEntityIdForce.isEmpty()) {
            TNoeudDOM entityId = TXMLUtils::AjouterNoeudTexte(ANoeud, NoeudEntityIdForce, FEntityIdForce);
            TXMLUtils::AffecterAttribut(entityId, AttrActif, TexteBool(FEntityIdForceActif));
        }
    }
    // Written only when true: LireXML takes a missing attribute as false.
    if (FActif) TXMLUtils::AffecterAttribut(ANoeud, AttrActif, TexteBool(true));
    if (FAccesseur) {
        QStringList noms;
        for (int32_t o : FEspaces.Valeurs()) noms.append(FAccesseur->GetNomEspace(TypeOrdinalEspace(o)));
        // The names are separated by one blank, on which LireXML splits, so a name must not
        // contain a blank itself.
        TXMLUtils::AffecterAttribut(ANoeud, AttrEspaces, noms.join(QLatin1Char(' ')));
    }
    QStringList modes;
    // Walks the enumeration rather than the set, so the modes are written in the order of their
    // ordinals.
    for (int32_t o = TraitsEnum<TypeModeDeLogin>::Min; o <= TraitsEnum<TypeModeDeLogin>::Max; ++o)
        if (FModes.Contient(static_cast<TypeModeDeLogin>(o))) modes.append(NomValeur(static_cast<TypeModeDeLogin>(o)));
    TXMLUtils::AffecterAttribut(ANoeud, AttrModes, modes.join(QLatin1Char(' ')));
    if (AComplet)
        for (const TGUID& id : FIdsDecorations)
            if (IDecorationParametresDelegationAuthentification* d = FDecorations.value(id)) d->EcrireXML(ANoeud);
}

bool TParametresDelegationAuthentification::LireXML(const TNoeudDOM& ANoeud, int32_t AVersion)
{
    TypeDelegationAuthentification protocole;
    // An unknown or missing protocol ends the reading at once: the protocol becomes daAucune and
    // every other field keeps its earlier value.
    if (!ValeurParNom(TXMLUtils::ValeurAttribut(ANoeud, AttrProtocole), protocole)) {
        FProtocole = TypeDelegationAuthentification::daAucune;
        return false;
    }
    FProtocole = protocole;
    const TGUID id = TGUID::FromString(TXMLUtils::ValeurAttribut(ANoeud, AttrId));
    // In version 2 the Id attribute holds the identifier source; in the other versions it is the
    // delegation's own identifier.
    if (AVersion == 2) FIdSourceIdentifiant = id;
    else FId = id;
    FNom = TXMLUtils::ValeurAttribut(ANoeud, AttrNom);
    // Version 2 had no identifier of its own: the name's digest stands for it (two delegations
    // of one name collide, see ChercherDoublonsDelegations).
    if (AVersion == 2) FId = CalculerEmpreinteMD5(FNom).Valeur;

    FEntityIdForce = TXMLUtils::ValeurTexte(ANoeud, NoeudEntityIdForce, QString());
    // A text without an Actif attribute counts as active; the attribute, when present, overrides
    // this. Unlike SetEntityIdForce, reading replaces the text already stored, even by an empty
    // one.
    FEntityIdForceActif = !FEntityIdForce.isEmpty();
    if (const TNoeudDOM entityId = ANoeud.SelectNode(NoeudEntityIdForce))
        FEntityIdForceActif = TXMLUtils::ValeurAttributBool(entityId, AttrActif, FEntityIdForceActif);

    // Before version 3 neither value is read, and FActif keeps what it had. From version 3 on, a
    // missing identifier source leaves the earlier one, whereas a missing Actif sets false.
    if (AVersion > 2) {
        const QString source = TXMLUtils::ValeurTexte(ANoeud, NoeudIdSourceIdentifiant, QString());
        if (!source.isEmpty()) FIdSourceIdentifiant = TGUID::FromString(source);
        FActif = TXMLUtils::ValeurAttributBool(ANoeud, AttrActif, false);
    }

    // Empty pieces (two blanks in a row) name nothing; earlier members stay.
    if (FAccesseur)
        for (const QString& nom : TXMLUtils::ValeurAttribut(ANoeud, AttrEspaces).split(QLatin1Char(' '))) {
            // GetOrdinalEspace raises on an unknown name. Catching inside the loop drops that name
            // alone and lets the following ones be read.
            try {
                FEspaces.Inclure(FAccesseur->GetOrdinalEspace(nom));
            } catch (const std::exception&) {
            }
        }
    for (const QString& nom : TXMLUtils::ValeurAttribut(ANoeud, AttrModes).split(QLatin1Char(' '))) {
        TypeModeDeLogin mode;
        // The variable mode is used only when the name was recognised; an unknown mode is passed
        // over.
        if (ValeurParNom(nom, mode)) FModes.Inclure(mode);
    }

    // Each decoration reads its own settings from the same element, after the common fields have
    // been set.
    for (const TGUID& id : FIdsDecorations)
        if (IDecorationParametresDelegationAuthentification* d = FDecorations.value(id)) d->LireXML(ANoeud);
    return false;
}

bool TParametresDelegationAuthentification::EstIdentique(IParametresDelegationAuthentification* AAutre)
{
    // Only the protocol is compared: two sets with different names and identifiers are identical
    // at this level.
    return AAutre && AAutre->GetProtocole() == FProtocole;
}

bool TParametresDelegationAuthentification::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre)
{
    return AAutre && AAutre->GetProtocole() == FProtocole;
}

// Applies the rule of SetEntityIdForce to the source's active identifier: a text already stored
// here stays, and an inactive source makes this one inactive. Identifier, name, spaces and modes
// are not copied.
void TParametresDelegationAuthentification::CopierParametres(IParametresDelegationAuthentification* ASource)
{
    const QString entityId = ASource->GetEntityIdForce();
    if (FEntityIdForce.isEmpty()) FEntityIdForce = entityId;
    FEntityIdForceActif = !entityId.isEmpty();
}

void TParametresDelegationAuthentification::Initialiser(const TGUID& AId, const QString& ANom,
                                                        const TGUID& AIdSourceIdentifiant)
{
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
}

// --- Factory

TFabriqueDelegationAuthentification::TInstanciateurs* TFabriqueDelegationAuthentification::FInstanciateursParametres = nullptr;

// Returns null both before any definition and for a protocol whose entry is empty, so callers must
// test the result.
RefPtr<IParametresDelegationAuthentification> TFabriqueDelegationAuthentification::InstancierParametres(
    TypeDelegationAuthentification ADelegation, const TGUID& AIdParametres, const QString& ANom,
    const TGUID& AIdSourceIdentifiant)
{
    if (!FInstanciateursParametres) return {};
    const auto& instanciateur = (*FInstanciateursParametres)[size_t(Ordinal(ADelegation))];
    if (!instanciateur) return {};
    return instanciateur->Instancier(AIdParametres, ANom, AIdSourceIdentifiant);
}

void TFabriqueDelegationAuthentification::DefinirInstanciateurParametres(
    TypeDelegationAuthentification ADelegation, IInstanciateurParametresDelegationAuthentification* AInstanciateur)
{
    // released before the meta-information that made it
    if (!FInstanciateursParametres) {
        // The table and its registration for finalisation are made together, once; later
        // definitions only replace an entry, and the RefPtr releases the instantiator that was
        // there.
        FInstanciateursParametres = new TInstanciateurs;
        Enregistrer<TFabriqueDelegationAuthentification>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    (*FInstanciateursParametres)[size_t(Ordinal(ADelegation))] = AInstanciateur;
}

void TFabriqueDelegationAuthentification::Finaliser()
{
    // The pointer is cleared before the table is destroyed, so a later InstancierParametres finds
    // null and returns nothing. A second call deletes null, which has no effect.
    delete std::exchange(FInstanciateursParametres, nullptr);
}

// --- Embedded documents

TDocumentDOM ChargerXmlDelegation(const QString& ATexte)
{
    // every UTF-16 unit makes at least one UTF-8 byte: no need to convert a text already too long
    if (int64_t(ATexte.size()) > TailleMaxXmlDelegation)
        throw EExceptionDOM(Format(LoadResString(SXmlDelegationTropGros), int64_t(ATexte.size())));
    const QByteArray octets = ATexte.toUtf8();
    // The first test only bounds the size from below. Ten million "é" pass it, being under
    // 16777216 units, but make twenty million bytes and are refused here.
    if (octets.size() > TailleMaxXmlDelegation)
        throw EExceptionDOM(Format(LoadResString(SXmlDelegationTropGros), int64_t(octets.size())));
    return TDocumentDOM::Charger(octets);
}

// --- Lists

QList<TDoublonDelegation> ChercherDoublonsDelegations(const QList<RefPtr<IParametresDelegationAuthentification>>& AListe)
{
    QList<TDoublonDelegation> r;
    // Maps each identifier to the index of its first holder. Later holders are not inserted, so
    // identifiers X, Y, X, X give the pairs (0, 2) and (0, 3), not (2, 3).
    QHash<TGUID, int32_t> premiers;
    for (int32_t i = 0; i < AListe.size(); ++i) {
        // A null entry is skipped but still counts in i, so the pairs index the list as it was
        // given.
        if (!AListe[i]) continue;
        const TGUID id = AListe[i]->GetId();
        const auto it = premiers.constFind(id);
        if (it != premiers.constEnd()) r.append({it.value(), i});
        else premiers.insert(id, i);
    }
    return r;
}

// ADoublons must come from this same list, unchanged since: its indexes are used without a check,
// and the entries they designate are dereferenced. An empty list of pairs gives an empty text.
QString TexteDoublonsDelegations(const QList<RefPtr<IParametresDelegationAuthentification>>& AListe,
                                 const QList<TDoublonDelegation>& ADoublons)
{
    QStringList lignes;
    for (const TDoublonDelegation& d : ADoublons)
        lignes.append(Format(LoadResString(SDelegationsMemeIdentifiant), AListe[d.Premier]->GetNom(),
                             AListe[d.Second]->GetNom(), AListe[d.Second]->GetId().ToString()));
    return lignes.join(QStringLiteral("\r\n"));
}
