/*
 * Sends a report's documents as letters through Maileva. Lancer walks the documents, fills in the
 * postal fields of each recipient, turns the accepted ones into base64 PDFs and files the others
 * as refusals by kind, then asks the user to confirm before calling Envoyer. CreerManifestes pairs
 * letters with those results by recipient and builds one XML manifest per accepted letter, or
 * reports the refusal. It therefore needs the lists as Lancer filled them: the PDFs and retained
 * recipients are emptied when a run does not succeed, while the refusals stay until the next run.
 */
#include "printing/CibleRapportMailEva.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "printing/ExceptionImpression.h"
#include "printing/Rapport.h"
#include "serialisation/xml/DOM.h"
#include "serialisation/xml/XMLUtils.h"

#include <QBuffer>
#include <QDateTime>
#include <algorithm>

VW_RESOURCESTRING(SMailevaEnvoiCourant, "Envoi Courant J+3");
VW_RESOURCESTRING(SMailevaEnvoiEconomique, "Envoi Economique J+4");
VW_RESOURCESTRING(SMailevaLettreVerte, "Lettre Verte J+3");
VW_RESOURCESTRING(SMailevaEcopliEconomique, "Ecopli Economique J+4");
VW_RESOURCESTRING(SMailevaCreationFichiersEnCours, "Création des fichiers en cours");
VW_RESOURCESTRING(SMailevaEchecTexte, "Veuillez vérifier que tous les destinataires ont une adresse postale complète et que l'archivage des courriers et impressions est activé (Paramètres > Communication).");
VW_RESOURCESTRING(SMailevaEchecTitre, "L'envoi via Maileva a échoué.");
VW_RESOURCESTRING(SMailevaAucunDestinataire, "Il n'y a pas de destinataires pouvant être contactés par Maileva.");
VW_RESOURCESTRING(SMailevaAucunCourrier, "Aucun courrier à envoyer");
// The texts with strong or br tags are for messages shown with OptionMessageHtml; a plain message
// would show the tags. The page count comes first and the postage label second, in the order of
// the arguments given to Format.
VW_RESOURCESTRING(SMailevaEnvoiPages, "Vous allez envoyer <strong>%d</strong> pages par Maileva. Cet envoi sera facturé sur la base de l'affranchissement %s.");
VW_RESOURCESTRING(SMailevaEnvoiPage, "Vous allez envoyer <strong>1</strong> page par Maileva. Cet envoi sera facturé sur la base de l'affranchissement %s.");
VW_RESOURCESTRING(SMailevaPaysage, "Certains documents sont au format paysage, Maileva ajoutera des pages porte adresses <strong>facturées</strong> pour chaque document au format paysage.");
VW_RESOURCESTRING(SMailevaConfirmezEnvoi, "<br />Confirmez-vous l'envoi ?");
VW_RESOURCESTRING(SMailevaEnvoiParMaileva, "Envoi par Maileva");
VW_RESOURCESTRING(SMailevaUnNonEnvoye, "<strong>Le courrier de 1 destinataire ne sera pas envoyé :</strong>");
VW_RESOURCESTRING(SMailevaNonEnvoyes, "<strong>Les courriers de %d destinataires ne seront pas envoyés :</strong>");
VW_RESOURCESTRING(SMailevaPaysHors, "Pays hors affranchissements disponibles :");
VW_RESOURCESTRING(SMailevaUnDejaEnvoye, "<strong>Attention un des courriers a déjà été envoyé récemment à Maileva :</strong>");
VW_RESOURCESTRING(SMailevaDejaEnvoyes, "<strong>Attention certains courriers (%0:d) ont déjà été envoyés récemment à Maileva :</strong>");

namespace {
// Names are compared whole, not by their beginning, which is why GUYANE stands beside GUYANE
// FRANÇAISE. The accented ones are UTF-8 and must be read with fromUtf8.
const char* const PaysAcceptes[] = {"FRANCE", "ANDORRE", "MONACO", "GUADELOUPE", "GUYANE FRANÇAISE", "GUYANE",
                                    "RÉUNION", "MARTINIQUE", "MAYOTTE"};

// "Réunion", "REUNION" and "RÉUNION" are equal here. A comparison that fails returns 0, which is
// not CSTR_EQUAL, so it counts as different.
bool PaysEgaux(const QString& A, const QString& B)
{
    // primary strength: neither case nor accents count
    return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE | WinLocale::NORM_IGNORENONSPACE,
                          reinterpret_cast<const char16_t*>(A.utf16()), int32_t(A.size()),
                          reinterpret_cast<const char16_t*>(B.utf16()), int32_t(B.size()))
           == WinLocale::CSTR_EQUAL;
}

// Every part present brings its own leading space, so callers put the dash of a list item right
// before the result: civility M and name Durand give "- M Durand". With all three empty the result
// is empty.
QString Identite(const TypeDestinataireMaileva& AChamps)
{
    QString r;
    for (const QString* s : {&AChamps.Civ, &AChamps.Nom, &AChamps.Prenom})
        if (!s->isEmpty()) r += u' ' + *s;
    return r;
}
} // namespace

QString LibelleAffranchissement(TypeAffranchissementMailevaVelloriaWorks AAffranchissement)
{
    switch (AAffranchissement) {
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_GRAND_COMPTE: return LoadResString(SMailevaEnvoiCourant);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_ECOPLI_GRAND_COMPTE: return LoadResString(SMailevaEnvoiEconomique);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_VERTE: return LoadResString(SMailevaLettreVerte);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_ECOPLI_ECONOMIQUE: return LoadResString(SMailevaEcopliEconomique);
    // Shares its label with AMVW_LETTRE_VERTE, so a label cannot be turned back into a value.
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_STD_LETTRE_PRIORITAIRE: return LoadResString(SMailevaLettreVerte);
    }
    // Reached for a value with no case above; the caller then gets an empty label. A new postage
    // needs its own case to be named in the confirmation.
    return {};
}

// Tells whether the letter takes more than five sheets. Two-sided printing rounds up: 10 pages
// make 5 sheets and stay small, 11 make 6 and do not.
bool EstGrandPliMaileva(int32_t ANombrePages, bool ARectoVerso, bool APaysage)
{
    int32_t feuilles = ARectoVerso ? (ANombrePages + 1) / 2 : ANombrePages;
    // A landscape document gets one more sheet, so 5 landscape sheets count as 6 and become large
    // while 4 count as 5 and do not. In portrait the extra sheet is added above five and does not
    // change the answer.
    if (feuilles > 5 || APaysage) ++feuilles;
    return feuilles > 5;
}

// Writes the recipient's fields as child nodes under the parent given. Several node names are
// shorter than the fields (CP, Coul, Reduc, RV, NPages), so renaming a field must leave the text
// alone: the names are part of the manifest's format.
void SaveToXMLNode(const TypeDestinataireMaileva& D, TNoeudDOM ANoeudPere)
{
    const auto texte = [&](const char* ANom, const QString& AValeur) {
        TXMLUtils::AjouterNoeudTexte(ANoeudPere, QString::fromLatin1(ANom), AValeur);
    };
    const auto booleen = [&](const char* ANom, bool AValeur) {
        texte(ANom, AValeur ? QStringLiteral("true") : QStringLiteral("false"));
    };
    texte("Civ", D.Civ);
    texte("Nom", D.Nom);
    texte("Prenom", D.Prenom);
    texte("Civ2", D.Civ2);
    texte("Nom2", D.Nom2);
    texte("Prenom2", D.Prenom2);
    texte("NomEntite", D.NomEntite);
    texte("AdrLigne1", D.AdresseLigne1);
    texte("AdrLigne2", D.AdresseLigne2);
    texte("AdrLigne3", D.AdresseLigne3);
    texte("AdrLigne4", D.AdresseLigne4);
    texte("CP", D.CodePostal);
    texte("Ville", D.Ville);
    // The one node left out when empty; the other texts are written even when they hold nothing.
    if (!D.Pays.isEmpty()) texte("Pays", D.Pays);
    booleen("Destinataire2AAfficherEnPremier", D.Destinataire2AAfficherEnPremier);
    booleen("Coul", D.EnCouleur);
    booleen("Reduc", D.AvecReduction);
    booleen("FPaysage", D.FormatPaysage);
    booleen("RV", D.RectoVerso);
    booleen("PND", D.PND);
    // The postage goes out as its number, so renumbering the enumeration would change the meaning
    // of the manifests.
    texte("Affranchissement", QString::number(D.Affranchissement));
    texte("NPages", QString::number(D.NombrePages));
    texte("Email", D.Email);
    booleen("AjusterAffranchissement", D.AjusterAffranchissement);
    booleen("AjoutPageGarde", D.AjoutPageDeGarde);
}

TCibleRapportMailEva::TCibleRapportMailEva(TRapport* ARapport)
    : inherited(ARapport), FOptionsPDF(std::make_unique<TOptionsCiblePDF>())
{
}

void TCibleRapportMailEva::AfterConstruction()
{
    inherited::AfterConstruction();
    // the service's margins and envelope window, on options that exist only now
    SetAvecMargesMaileva(true);
}

TCibleRapportMailEva::~TCibleRapportMailEva() = default;

TOptionsCible* TCibleRapportMailEva::CreerOptions()
{
    return new TOptionsCibleMaileva();
}

// The message from VerifierEnvoi is dropped here; a caller that wants it has to call that method
// itself.
bool TCibleRapportMailEva::PeutEnvoyer()
{
    QString message;
    return VerifierEnvoi(message);
}

// The kind's list is created by its first refusal. Nothing removes duplicates: a recipient refused
// for two documents is stored, and counted, twice.
void TCibleRapportMailEva::AjouterRefus(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t AGenre)
{
    FRefus[AGenre].push_back(ADestinataire);
}

// Looks the kind up without creating it, and gives an empty list when it has no refusal. The
// result is a copy, so changing it does not touch the stored refusals.
std::vector<TypeDestinataireImpressionCourrier> TCibleRapportMailEva::GetRefus(int32_t AGenre) const
{
    const auto it = FRefus.find(AGenre);
    return it == FRefus.end() ? std::vector<TypeDestinataireImpressionCourrier>() : it->second;
}

int32_t TCibleRapportMailEva::NombreRefus() const
{
    int32_t n = 0;
    for (const auto& [genre, liste] : FRefus) n += int32_t(liste.size());
    return n;
}

// The search does not stop at a match: if the recipient is there several times, the last one met
// gives the kind. AGenre keeps the caller's value when nothing is found, so test the result before
// using it.
bool TCibleRapportMailEva::EstRefuse(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t& AGenre, bool& ATrouve) const
{
    ATrouve = false;
    for (const auto& [genre, liste] : FRefus)
        for (const TypeDestinataireImpressionCourrier& d : liste)
            if (d.Equals(ADestinataire)) {
                AGenre = genre;
                ATrouve = true;
            }
    return ATrouve;
}

// An empty country is accepted without looking at the list. AGenre is set on both outcomes:
// RefusAccepte, or RefusPays for a country outside the list. The country is read from
// ChampsMaileva, which must be filled in before the call.
bool TCibleRapportMailEva::AccepterDestinataire(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t& AGenre) const
{
    AGenre = RefusAccepte;
    const QString& pays = ADestinataire.ChampsMaileva.Pays;
    if (pays.isEmpty()) return true;
    for (const char* p : PaysAcceptes)
        if (PaysEgaux(pays, QString::fromUtf8(p))) return true;
    AGenre = RefusPays;
    return false;
}

int32_t TCibleRapportMailEva::NombrePaysage() const
{
    return int32_t(std::count_if(FDestinatairesRetenus.begin(), FDestinatairesRetenus.end(),
                                 [](const auto& D) { return D.ChampsMaileva.FormatPaysage; }));
}

int32_t TCibleRapportMailEva::NombreAvecPageDeGarde() const
{
    return int32_t(std::count_if(FDestinatairesRetenus.begin(), FDestinatairesRetenus.end(),
                                 [](const auto& D) { return D.ChampsMaileva.AjoutPageDeGarde; }));
}

// The heading counts the refusals of all kinds, but the names listed are those refused for their
// country. A new kind of refusal needs its own block here to have its recipients named.
QString TCibleRapportMailEva::TexteNonEnvoyes() const
{
    const int32_t n = NombreRefus();
    if (n == 0) return {};
    QString r = (n == 1 ? LoadResString(SMailevaUnNonEnvoye) : Format(LoadResString(SMailevaNonEnvoyes), n)) + QStringLiteral("<br />");
    const std::vector<TypeDestinataireImpressionCourrier> pays = GetRefus(RefusPays);
    if (!pays.empty()) {
        r += LoadResString(SMailevaPaysHors) + QStringLiteral("<br />");
        for (const auto& d : pays)
            r += u'-' + Identite(d.ChampsMaileva) + QStringLiteral(" (") + d.ChampsMaileva.Pays + QStringLiteral(")<br />");
    }
    return r;
}

QString TCibleRapportMailEva::TexteDejaEnvoyes(const std::vector<TypeDestinataireImpressionCourrier>& ADejaEnvoyes) const
{
    if (ADejaEnvoyes.empty()) return {};
    QString r = (ADejaEnvoyes.size() == 1 ? LoadResString(SMailevaUnDejaEnvoye) : Format(LoadResString(SMailevaDejaEnvoyes), int32_t(ADejaEnvoyes.size())))
                + QStringLiteral("<br />");
    // Sorted on a copy, leaving the caller's order as it was. Name decides, then first name; full
    // namesakes keep the order they came in.
    std::vector<TypeDestinataireImpressionCourrier> tries = ADejaEnvoyes;
    std::stable_sort(tries.begin(), tries.end(), [](const auto& A, const auto& B) {
        const int c = QString::localeAwareCompare(A.ChampsMaileva.Nom, B.ChampsMaileva.Nom);
        return c != 0 ? c < 0 : QString::localeAwareCompare(A.ChampsMaileva.Prenom, B.ChampsMaileva.Prenom) < 0;
    });
    for (const auto& d : tries) r += u'-' + Identite(d.ChampsMaileva) + QStringLiteral("<br />");
    return r;
}

// Returns true only when the user confirmed and Envoyer succeeded. The refusal lists are rebuilt
// on each run, and the two early steps come before PreparerExport, so the return just below has
// nothing to release.
bool TCibleRapportMailEva::Lancer()
{
    // Without archiving the run is a failure from the start: the loop below is not entered and the
    // failure message is shown, unless PeutEnvoyer stops the run first.
    bool echec = !FRapport->EstImpressionArchivee();
    ViderRefus();
    if (!PeutEnvoyer()) return false;
    FRapport->ValiderGenerationPage();
    // From here on LibererExport must be called once on the way out, which is why it stands both
    // in the catch block and after it.
    PreparerExport(false);
    QBuffer flux;
    FCourriersPDF.clear();
    (void)EstEnvoiSilencieux();
    bool resultat = false;
    try {
        FRapport->InitProgression(FDocuments->NombrePagesTotal());
        FRapport->TitreInfoProgression(LoadResString(SMailevaCreationFichiersEnCours) + QStringLiteral(" ..."));
        FDestinatairesRetenus.clear();
        int32_t pagesRefusees = 0;
        for (int32_t i = 0; i < FDocuments->Count() && !echec; ++i) {
            const TDocument* d = FDocuments->Items(i);
            // A document without pages is neither sent nor refused, so it appears in no count.
            if (!d || d->Pages().Count() == 0) continue;
            // The first recipient alone is used. A document with none goes on with a default one,
            // and the lookup of its postal fields decides what happens.
            TypeDestinataireImpressionCourrier destinataire = d->Destinataires.Count() > 0 ? d->Destinataires[0]
                                                                                            : TypeDestinataireImpressionCourrier();
            TypeDestinataireMaileva champs;
            // One recipient whose fields cannot be obtained stops the whole send, not just that
            // letter; the PDFs made so far are thrown away at the end. Exceptions of other classes
            // go to the outer catch.
            try {
                champs = FRapport->GetChampsIndividuMaileva(destinataire, FRapport->Options()._CategorieImpression, true);
            } catch (const EExceptionImpression&) {
                echec = true;
                break;
            }
            champs.EnCouleur = FEnCouleur;
            champs.AvecReduction = false;
            // The first page speaks for the whole document, and the test above guarantees that
            // there is one.
            champs.FormatPaysage = d->Pages()[0].FOrientation == TPrinterOrientation::poLandscape;
            champs.RectoVerso = FRectoVerso;
            champs.PND = FPND;
            champs.Affranchissement = uint8_t(FAffranchissement);
            champs.AjusterAffranchissement = FAjusterAffranchissement;
            // Without an address frame on the document a cover page is added, and it counts: 3
            // pages without a frame give 4.
            champs.AjoutPageDeGarde = !d->AvecCadreAdresse;
            champs.NombrePages = uint32_t(d->Pages().Count()) + (champs.AjoutPageDeGarde ? 1 : 0);
            // Stored before the check, since AccepterDestinataire reads the country from these
            // fields, and both lists keep the filled-in recipient.
            destinataire.ChampsMaileva = champs;
            int32_t genre = RefusAccepte;
            if (AccepterDestinataire(destinataire, genre)) {
                FDestinatairesRetenus.push_back(destinataire);
                // One buffer serves all the letters. QBuffer ignores setData while it is open, so
                // it is closed first; emptying it keeps the end of a longer previous PDF out of a
                // shorter one.
                flux.close();
                flux.setData(QByteArray());
                flux.open(QIODevice::ReadWrite);
                GenererPDF(d, &flux, true);
                // Base64 is plain ASCII, so the conversion from Latin-1 loses nothing.
                FCourriersPDF.emplace_back(destinataire, QString::fromLatin1(flux.data().toBase64()));
            } else {
                AjouterRefus(destinataire, genre);
                // Counts the document's own pages, without a cover page, because it is subtracted
                // below from a page number of the report.
                pagesRefusees += d->Pages().Count();
            }
        }
        if (echec) {
            FRapport->MasquerProgression();
            MessageInformation(LoadResString(SMailevaEchecTexte), LoadResString(SMailevaEchecTitre));
        } else if (FCourriersPDF.empty()) {
            if (!EstEnvoiSilencieux()) {
                // With no refusal there was nobody to write to; otherwise the text explains who
                // was turned down and why.
                const QString texte = NombreRefus() == 0 ? LoadResString(SMailevaAucunDestinataire)
                                                         : TexteNonEnvoyes() + QStringLiteral("<br />");
                FRapport->MasquerProgression();
                MessageInformation(texte, LoadResString(SMailevaAucunCourrier), OptionMessageHtml);
            }
        } else {
            // A report of 10 pages with a refused document of 3 announces 7. Cover pages are not
            // in this number; the sentence added below for landscape or cover pages warns that
            // they are charged.
            const int32_t n = FRapport->NumeroDernierePage() - pagesRefusees;
            const QString p = LibelleAffranchissement(FAffranchissement);
            // The singular text has 1 written in it and takes the label alone, so the two calls do
            // not have the same arguments.
            QString texte = (n > 1 ? Format(LoadResString(SMailevaEnvoiPages), n, p) : Format(LoadResString(SMailevaEnvoiPage), p))
                            + QStringLiteral("<br />");
            if (NombrePaysage() > 0 || NombreAvecPageDeGarde() > 0) texte += LoadResString(SMailevaPaysage);
            if (NombreRefus() > 0) texte += QStringLiteral("<br />") + TexteNonEnvoyes() + QStringLiteral("<br />");
            std::vector<TypeDestinataireImpressionCourrier> deja;
            GetDestinatairesDejaEnvoyes(deja);
            if (!deja.empty()) texte += QStringLiteral("<br />") + TexteDejaEnvoyes(deja) + QStringLiteral("<br />");
            texte += QStringLiteral(" ") + LoadResString(SMailevaConfirmezEnvoi);
            // The progress display is hidden before the question and brought back for the send if
            // the user accepts.
            FRapport->MasquerProgression();
            // Any answer but yes leaves the result false, and the letters prepared are then
            // dropped.
            if (MessageConfirmation(texte, LoadResString(SMailevaEnvoiParMaileva), OptionMessageHtml) == mrYes) {
                FRapport->AfficherProgression();
                resultat = Envoyer();
            }
        }
    } catch (...) {
        // Releases the export and empties the lists before passing the exception on, so a later
        // CreerManifestes cannot pick up letters of a broken run.
        LibererExport();
        FCourriersPDF.clear();
        FDestinatairesRetenus.clear();
        throw;
    }
    LibererExport();
    // After a successful send the letters and recipients are kept for the code that runs next;
    // they are cleared when the next run begins.
    if (!resultat) {
        FCourriersPDF.clear();
        FDestinatairesRetenus.clear();
    }
    return resultat;
}

// Builds one letter's XML: the recipient and the PDF as child nodes, the identifiers, name, time
// and user as attributes of the root. The time is the local one when the manifest is built, not
// when the letter was confirmed.
QByteArray TCibleRapportMailEva::Manifeste(const QString& AIdentifiant, int32_t ANumeroLettre, const QString& ANom,
                                           const QString& AUtilisateur, const TypeDestinataireMaileva& AChamps,
                                           const QString& APdfBase64) const
{
    TDocumentDOM doc = TDocumentDOM::Creer();
    // The declared encoding has to agree with the UTF-8 bytes returned at the end.
    doc.AppendChild(doc.CreateProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    TNoeudDOM racine = doc.AppendChild(doc.CreateElement(QStringLiteral("ObjMaileva")));
    racine.SetAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    SaveToXMLNode(AChamps, TXMLUtils::AjouterNoeudFils(racine, QStringLiteral("Destinataire")));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("PDF"), APdfBase64);
    racine.SetAttribute(QStringLiteral("IDPliProduit"), AIdentifiant);
    racine.SetAttribute(QStringLiteral("IDLettreEnvoyee"), QString::number(ANumeroLettre));
    racine.SetAttribute(QStringLiteral("NomLettre"), ANom);
    racine.SetAttribute(QStringLiteral("DateTimeEnvoi"),
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss:zzz")));
    racine.SetAttribute(QStringLiteral("Utilisateur"), AUtilisateur);
    return doc.XmlUtf8();
}

void TCibleRapportMailEva::CreerManifestes(const QString& AUtilisateur, const std::vector<TypeLettre>& ALettres)
{
    // Keyed by identifier: two letters given the same one leave a single manifest, that of the
    // later letter.
    QMap<QString, QByteArray> manifestes;
    for (const TypeLettre& lettre : ALettres) {
        // Points into FCourriersPDF, so that list must not change while the pointer is in use. The
        // loop runs to the end, so the last PDF of a recipient who has several is the one taken.
        const std::pair<TypeDestinataireImpressionCourrier, QString>* trouve = nullptr;
        for (const auto& c : FCourriersPDF)
            if (c.first.Equals(lettre.second)) trouve = &c;
        if (trouve) {
            QString identifiant, nom;
            GetIdentifiantPli(identifiant, lettre, trouve->first.ChampsMaileva);
            GetNomLettre(nom, lettre);
            // A letter without a name takes the report's job name.
            if (nom.isEmpty()) nom = FRapport->Options().NomDuJob;
            manifestes.insert(identifiant, Manifeste(identifiant, GetNumeroLettre(lettre), nom, AUtilisateur,
                                                     trouve->first.ChampsMaileva, trouve->second));
            continue;
        }
        int32_t genre = 0;
        bool refuse = false;
        EstRefuse(lettre.second, genre, refuse);
        // A letter whose recipient was neither kept nor refused is passed over, with no manifest
        // and no report.
        if (!refuse) continue;
        const std::vector<TypeDestinataireImpressionCourrier> liste = GetRefus(genre);
        // The letter's own fields serve as a fallback; those stored with the refusal replace them,
        // since Lancer filled them in before refusing. The identifier is built from the result.
        TypeDestinataireMaileva champs = lettre.second.ChampsMaileva;
        for (const auto& d : liste)
            if (d.Equals(lettre.second)) champs = d.ChampsMaileva;
        QString identifiant;
        GetIdentifiantPli(identifiant, lettre, champs);
        SignalerRefus(identifiant, genre);
    }
    // Called once after the loop, even when no manifest was built, so it must accept an empty map.
    EnregistrerManifestes(manifestes);
}
