/*
 * Words the outcome of a mail sending for the user and carries it through the binary format and
 * the journal's XML. Both result classes work on the same success count, failure count and sorted
 * recipient list, and differ in the texts they pass to Comptage. A message is that summary
 * followed by the lines of LignesDestinataires. On reading, a bad count or a damaged recipient
 * raises, while an unreadable error text is dropped.
 */
#include "mail/ResultatsEnvoiMail.h"
#include "application/GestionRapportErreur.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/Serialisation.h"
#include "serialisation/xml/XMLUtils.h"
#include <algorithm>
#include <vector>

VW_RESOURCESTRING(SAucunEMailEnvoye, "Aucun e-mail n'a été envoyé");
VW_RESOURCESTRING(SCourrierEnvoye, "Le courrier électronique a été envoyé avec succès.");
VW_RESOURCESTRING(SCourriersEnvoyes, "Les %d courriers électroniques ont été envoyés avec succès.");
VW_RESOURCESTRING(SEMailNonEnvoye, "L'e-mail n'a pas pu être envoyé.");
VW_RESOURCESTRING(SAucunEMailEnvoyeSur, "Aucun e-mail n'a été envoyé (0/%d).");
VW_RESOURCESTRING(SUnCourrierSurEnvoye, "Un courrier électronique sur %d a été envoyé avec succès.");
// %0:d and %1:d name the argument by position: here the successes, then the total. The texts on
// failures take the failures first, then the total.
VW_RESOURCESTRING(SCourriersSurEnvoyes, "%0:d courriers électroniques sur %1:d ont été envoyés avec succès.");
VW_RESOURCESTRING(SUnCourrierSurNonEnvoye, "Un courrier électronique sur %d n'a pas pu être envoyé.");
VW_RESOURCESTRING(SCertainsEMailsNonEnvoyes, "Certains e-mails n'ont pas été envoyés : %0:d/%1:d.");
VW_RESOURCESTRING(SCourrierEnvoyeServeur, "Le courrier électronique a été envoyé au serveur avec succès.");
VW_RESOURCESTRING(SCourriersEnvoyesServeur, "Les %d courriers électroniques ont été envoyés au serveur avec succès.");
VW_RESOURCESTRING(SUnCourrierSurEnvoyeServeur, "Un courrier électronique sur %d a été envoyé au serveur avec succès.");
VW_RESOURCESTRING(SCourriersSurEnvoyesServeur, "%0:d courriers électroniques sur %1:d ont été envoyés au serveur avec succès.");
VW_RESOURCESTRING(SCourriersSurNonEnvoyesServeur, "%0:d courriers électroniques sur %1:d n'ont pas pu être envoyés.");
VW_RESOURCESTRING(SLeDestinataireConcerne, "Le destinataire concerné est %s.");
VW_RESOURCESTRING(SLesDestinatairesConcernes, "Les destinataires concernés sont :");
VW_RESOURCESTRING(SCompteEnvoiNonEntier, "'%s' n'est pas une valeur entière correcte");
VW_RESOURCESTRING(SDestinataireIndechiffrable, "Erreur de déchiffrement.");

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A recipient as the servers write it: a login, enciphered. A value that deciphers to no login
// (control characters, bytes that were not UTF-8, blanks around it, which a login never keeps)
// is a damaged report, refused as one that is not the enciphered form.
QString DestinataireLu(const QString& AHexa)
{
    const QString clair = TypeLoginChiffre::CreateHexa(AHexa).EnClair();
    // The test looks at single UTF-16 units, so a character written as a surrogate pair is refused
    // as well. A space, 0x20, passes here and is judged by the next test only at the ends: "jean
    // dupont" is accepted, " dupont" is not.
    const bool lisible = std::none_of(clair.cbegin(), clair.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::ReplacementCharacter || c.isSurrogate();
    });
    if (!lisible || RognerChaine(clair) != clair) throw Exception(LoadResString(SDestinataireIndechiffrable));
    return clair;
}

// The texts of one family of summaries, in the order of the rules.
struct TextesComptage
{
    // References, not copies: the static tables of the GetMessage methods rely on the resource
    // strings at the top, which live as long as the program.
    const TResourceString& Un;
    const TResourceString& Plusieurs;
    const TResourceString& UnSur;
    const TResourceString& PlusieursSur;
    const TResourceString& EchecsSur;   // with F and T
};

// Builds the summary from S successes and F failures. S = 2 and F = 1 give two lines, "2 ... sur
// 3" and "Un courrier électronique sur 3 n'a pas pu être envoyé."; S = 0 and F = 3 give the single
// line ending in "(0/3)". The separate cases for 1 keep the French singular right.
QString Comptage(int64_t S, int64_t F, const TextesComptage& ATextes)
{
    // Added in 64 bits, since two counts near the 32-bit maximum would overflow a 32-bit sum.
    const int64_t T = S + F;
    if (T == 0) return LoadResString(SAucunEMailEnvoye);
    if (F == 0) return T == 1 ? LoadResString(ATextes.Un) : Format(LoadResString(ATextes.Plusieurs), T);
    // Total failure and a single failure use the same wording in both families, which is why these
    // texts are not in ATextes.
    if (S == 0) return T == 1 ? LoadResString(SEMailNonEnvoye) : Format(LoadResString(SAucunEMailEnvoyeSur), T);
    QString m = S == 1 ? Format(LoadResString(ATextes.UnSur), T) : Format(LoadResString(ATextes.PlusieursSur), S, T);
    m += CRLF;
    m += F == 1 ? Format(LoadResString(SUnCourrierSurNonEnvoye), T) : Format(LoadResString(ATextes.EchecsSur), F, T);
    return m;
}

// A count of the journal's XML: decimal digits only, in range, or the conversion error.
int64_t Decimal(const QString& ATexte, int64_t AMax)
{
    const QString t = ATexte.trimmed();
    bool ok = !t.isEmpty();
    // Checked by hand because the conversion alone would be more lenient: a sign, as in "+5", or
    // an inner space is refused here.
    for (QChar c : t) ok = ok && c >= u'0' && c <= u'9';
    // The conversion clears ok when the digits exceed 64 bits, so that overflow ends in the same
    // error as a bad character.
    const qulonglong v = ok ? t.toULongLong(&ok) : 0;
    // The range is checked before any narrowing: "256" with a maximum of 255 raises, where a cast
    // to uint8_t would quietly give 0. The message quotes the text as received, untrimmed.
    if (!ok || v > qulonglong(AMax)) throw EConvertError(Format(LoadResString(SCompteEnvoiNonEntier), ATexte));
    return int64_t(v);
}

} // namespace

// --- the shared part

QStringList TResultatEnvoiMailCompte::Destinataires() const
{
    QStringList r;
    for (int32_t i = 0; i < FDestinataires.Count(); ++i) r << FDestinataires[i];
    return r;
}

// Begins with a line break so that it can be appended directly to the summary. Without failures it
// is empty, even if recipients are stored; one recipient is named in a sentence, several are
// listed one per line after a tab.
QString TResultatEnvoiMailCompte::LignesDestinataires() const
{
    if (FNbEchecs == 0) return {};
    if (FDestinataires.Count() == 1) return CRLF + Format(LoadResString(SLeDestinataireConcerne), FDestinataires[0]);
    QString m = CRLF + LoadResString(SLesDestinatairesConcernes);
    for (int32_t i = 0; i < FDestinataires.Count(); ++i) m += CRLF + u'\t' + FDestinataires[i];
    return m;
}

// The order written here is the format: inherited part, successes, failures, number of recipients,
// then the texts. Deserialiser reads in the same order, so a change has to be made in both.
void TResultatEnvoiMailCompte::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(FNbSucces);
    AFormateur->EcrireInteger(FNbEchecs);
    AFormateur->EcrireInteger(FDestinataires.Count());
    for (int32_t i = 0; i < FDestinataires.Count(); ++i) AFormateur->EcrireString(FDestinataires[i]);
}

void TResultatEnvoiMailCompte::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FNbSucces = AFormateur->LireInteger();
    FNbEchecs = AFormateur->LireInteger();
    // a text takes at least its 4-byte length: a count the bytes left cannot hold is refused
    const int32_t n = LireNombreElements(AFormateur, 4);
    std::vector<QString> lus;
    // The first reservation is capped, so a large announced count does not claim its memory at
    // once; the vector then grows with the texts really read.
    lus.reserve(size_t(std::min<int64_t>(n, PremiereReserveElements)));
    for (int32_t i = 0; i < n; ++i) lus.push_back(AFormateur->LireString());
    // sorted once: a server's long list would make insertion one by one quadratic
    FDestinataires.AssignBySortAndDedup(lus);
}

// --- mail sent by a server on the console's request

QString TResultatEnvoiMailServeur::GetMessage()
{
    // The texts are matched by position and all have the same type, so two swapped entries would
    // still compile. The last one is formatted with failures and total, the fourth with successes
    // and total.
    static const TextesComptage textes{SCourrierEnvoyeServeur, SCourriersEnvoyesServeur, SUnCourrierSurEnvoyeServeur,
                                       SCourriersSurEnvoyesServeur, SCourriersSurNonEnvoyesServeur};
    return Comptage(FNbSucces, FNbEchecs, textes) + LignesDestinataires();
}

// --- one event of a server's sending journal

QString TResultatEnvoiCourrier::GetMessage()
{
    // The last text differs in form from the server's: 2 failures out of 5 end in "2/5".
    static const TextesComptage textes{SCourrierEnvoye, SCourriersEnvoyes, SUnCourrierSurEnvoye, SCourriersSurEnvoyes,
                                       SCertainsEMailsNonEnvoyes};
    return Comptage(FNbSucces, FNbEchecs, textes) + LignesDestinataires();
}

QString TResultatEnvoiCourrier::GetTexte()
{
    return MessageResultatAvecDetail(this);
}

// Writes the identity as attributes and the rest as child nodes. The node names, "NbEchec" without
// an s among them, have to stay equal to those compared in DeserialiserContenuDepuisXml, which
// ignores a name it does not know.
void TResultatEnvoiCourrier::SerialiserContenuDansXml(TNoeudDOM AElement)
{
    TXMLUtils::AffecterAttribut(AElement, QStringLiteral("genreUtilisateur"), QString::number(FGenreUtilisateur));
    TXMLUtils::AffecterAttribut(AElement, QStringLiteral("identUtilisateur"), QString::number(FIdentUtilisateur));
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("NbSucces"), QString::number(FNbSucces));
    TXMLUtils::AjouterNoeudTexte(AElement, QStringLiteral("NbEchec"), QString::number(FNbEchecs));
    TNoeudDOM destinataires = TXMLUtils::AjouterNoeudFils(AElement, QStringLiteral("Destinataires"));
    // Recipients go out enciphered and in hexadecimal, the form that DestinataireLu deciphers and
    // checks on the way back.
    for (int32_t i = 0; i < FDestinataires.Count(); ++i)
        TXMLUtils::AjouterNoeudTexte(destinataires, QStringLiteral("Destinataire"), TypeLoginChiffre::Create(FDestinataires[i]).EnHexa());
    TNoeudDOM erreurs = TXMLUtils::AjouterNoeudFils(AElement, QStringLiteral("Erreurs"));
    // Only the message of each sub-result is kept. Its class is lost, and reading turns each one
    // into a TErreur; a sub-result with an empty message leaves no trace.
    for (const RefPtr<IResultat>& s : GetSousResultats()) {
        const QString m = s->GetMessage();
        if (!m.isEmpty()) TXMLUtils::AjouterNoeudTexte(erreurs, QStringLiteral("Erreur"), m);
    }
}

// Accepts the child nodes in any order and passes over unknown ones; a count whose node is absent
// keeps its current value. An exception can leave the attributes and counts already changed, so
// the object should not be used after a failed reading.
void TResultatEnvoiCourrier::DeserialiserContenuDepuisXml(const TNoeudDOM& AElement)
{
    // Decimal has already limited the value to 255, so the cast loses nothing. An attribute that
    // reads as empty raises.
    FGenreUtilisateur = uint8_t(Decimal(AElement.GetAttribute(QStringLiteral("genreUtilisateur")), 255));
    FIdentUtilisateur = uint32_t(Decimal(AElement.GetAttribute(QStringLiteral("identUtilisateur")), 0xFFFFFFFFll));
    std::vector<QString> destinataires;
    const TListeNoeudsDOM enfants = AElement.ChildNodes();
    for (int32_t i = 0; i < enfants.Length(); ++i) {
        const TNoeudDOM fils = enfants.Item(i);
        const QString nom = fils.NodeName();
        if (nom == u"Destinataires") {
            const TListeNoeudsDOM liste = fils.ChildNodes();
            for (int32_t j = 0; j < liste.Length(); ++j)
                if (const TNoeudDOM d = liste.Item(j); d.NodeName() == u"Destinataire")
                    destinataires.push_back(DestinataireLu(TXMLUtils::ValeurTexte(d, {}, {})));
        } else if (nom == u"Erreurs") {
            const TListeNoeudsDOM liste = fils.ChildNodes();
            for (int32_t j = 0; j < liste.Length(); ++j) {
                const TNoeudDOM e = liste.Item(j);
                if (e.NodeName() != u"Erreur") continue;
                try {
                    const QString m = TXMLUtils::ValeurTexte(e, {}, {});
                    if (m.isEmpty()) continue;
                    const RefPtr<IResultat> erreur(NewObject<TErreur>(m));
                    AjouterSousResultat(erreur.Get());
                } catch (const Exception&) {
                    // an error that cannot be read is left out; the others still show
                }
            }
        } else if (nom == u"NbSucces") {
            // The limit is the largest int32_t, so the cast cannot turn a count negative.
            FNbSucces = int32_t(Decimal(TXMLUtils::ValeurTexte(fils, {}, {}), 0x7FFFFFFF));
        } else if (nom == u"NbEchec") {
            FNbEchecs = int32_t(Decimal(TXMLUtils::ValeurTexte(fils, {}, {}), 0x7FFFFFFF));
        }
    }
    // Assigned once after the loop: a damaged recipient raises before this line and leaves the
    // former list in place. Duplicates in the XML are merged, so the list may be shorter than the
    // number of nodes.
    FDestinataires.AssignBySortAndDedup(destinataires);
}

// Declares the two concrete result classes; the part they share, TResultatEnvoiMailCompte, is not
// declared here.
void DeclarerClassesResultatsEnvoiMail()
{
    TResultatEnvoiMailServeur::DeclarerMetaInfoClasse();
    TResultatEnvoiCourrier::DeclarerMetaInfoClasse();
}
