/*
 * Converts option sets to XML and back. Writing brings each set up to date and appends one named
 * element for it; reading strips the declaration, parses the whole text, then matches groups to
 * sets by name. Both directions work on the caller's sets and keep the caller's order, so the
 * result of a read can be given straight to a write.
 */
#include "servers/OptionsDynamiquesFlux.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/xml/XMLUtils.h"

VW_RESOURCESTRING(SOptionsDynamiquesIllisibles, "Les options dynamiques reçues du serveur sont illisibles : %s");
VW_RESOURCESTRING(SOptionsDynamiquesSansRacine, "Les options dynamiques reçues du serveur sont vides.");

QString FluxXMLOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AInitialiser)
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("root"));
    for (TOptionsWrapper* w : AWrappers) {
        if (AInitialiser) w->Initialiser();
        else w->Valider();
        TNoeudDOM groupe = TXMLUtils::AjouterNoeudFils(document.DocumentElement(), QStringLiteral("optionsdyn"));
        groupe.SetAttribute(QStringLiteral("nom"), w->FNomOptions);
        w->ToXmlNode(groupe);
    }
    return TXMLUtils::DocumentEnChaine(document, false);
}

namespace {
// The text arrived decoded: its declaration's encoding no longer says anything, and would make
// the parser read the UTF-8 bytes it is given in another encoding.
QByteArray OctetsSansDeclaration(const QString& ATexte)
{
    QString t = ATexte;
    // The byte order mark goes first, otherwise the test for "<?xml" at the start would fail.
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    // The character at index 5 tells a declaration from another instruction: "<?xml-stylesheet"
    // has '-' there and is kept. The size test guards that index.
    if (t.startsWith(QLatin1String("<?xml")) && t.size() > 5 && (t[5].isSpace() || t[5] == QLatin1Char('?'))) {
        const qsizetype fin = t.indexOf(QLatin1String("?>"));
        // An unterminated declaration is left in place for the parser to refuse.
        if (fin >= 0) t.remove(0, fin + 2);
    }
    return t.toUtf8();
}
} // namespace

QList<TOptionsWrapper*> LireFluxXMLOptionsDynamiques(const QString& AFluxXML, const QList<TOptionsWrapper*>& AWrappers)
{
    TDocumentDOM document;
    try {
        // no DTD, no entity substitution, no network: see TDocumentDOM::Charger
        document = TDocumentDOM::Charger(OctetsSansDeclaration(AFluxXML));
    } catch (const EExceptionDOM& e) {
        throw EExceptionOptionsDynamiques(Format(LoadResString(SOptionsDynamiquesIllisibles), {e.Message()}));
    }
    const TNoeudDOM racine = document.DocumentElement();
    if (!racine) throw EExceptionOptionsDynamiques(LoadResString(SOptionsDynamiquesSansRacine));
    QList<TOptionsWrapper*> lus;
    const TListeNoeudsDOM groupes = racine.SelectNodes(QStringLiteral("*"));
    for (int32_t i = 0; i < groupes.Length(); ++i) {
        const TNoeudDOM groupe = groupes.Item(i);
        const QString nom = TXMLUtils::ValeurAttribut(groupe, QStringLiteral("nom"));
        for (TOptionsWrapper* w : AWrappers) {
            if (w->FNomOptions != nom) continue;
            w->FromXMLNode(groupe);
            // A repeated group is loaded again into the same set, but the set is listed once.
            if (!lus.contains(w)) lus.append(w);
            break;
        }
    }
    // Groups arriving as C, B for sets A, B, C come out as B, C.
    QList<TOptionsWrapper*> dansLOrdre;
    for (TOptionsWrapper* w : AWrappers)
        if (lus.contains(w)) dansLOrdre.append(w);
    return dansLOrdre;
}
