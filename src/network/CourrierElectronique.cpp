/*
 * Builds the texts and recipient lists that a mail needs, checks the form of addresses and words
 * the outcome of a sending. Names are cleaned when a name and address pair is created, which lets
 * them be quoted later without escaping. A sending result gathers counts, child errors and failed
 * addresses as mails end, and composes its message from them at each call. The franking functions
 * turn a choice into its number or its text.
 */
#include "network/CourrierElectronique.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/MotifPcre.h"
// Must come before pcre2.h, which refuses to compile without it. 16 matches the UTF-16 units of
// QString.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <algorithm>

VW_RESOURCESTRING(SCourrierSansDestinataire, "Impossible d'envoyer un courrier électronique sans destinataire.");
VW_RESOURCESTRING(SEnvoiEMails, "Envoi d'e-mails : %d");
VW_RESOURCESTRING(SDontUneCopie, "(dont %d copie pour conservation)");
VW_RESOURCESTRING(SDontCopies, "(dont %d copies pour conservation)");
// Failures first, then the total: 1/2 for one failure in two mails.
VW_RESOURCESTRING(SEMailsNonEnvoyes, "Des e-mails n'ont pas pu être envoyés : %d/%d");
VW_RESOURCESTRING(SEnvoiBienDeroule, "L'envoi s'est bien déroulé.");
VW_RESOURCESTRING(SDestinataireConcerne, "Le destinataire concerné est %s.");
VW_RESOURCESTRING(SDestinatairesConcernes, "Les destinataires concernés sont :");
VW_RESOURCESTRING(SAffranchissementLettreGrandCompte, "Envoi Courant J+3");
VW_RESOURCESTRING(SAffranchissementEcopliGrandCompte, "Envoi Economique J+4");
VW_RESOURCESTRING(SAffranchissementLettreVerte, "Lettre Verte J+3");
VW_RESOURCESTRING(SAffranchissementEcopliEconomique, "Ecopli Economique J+4");
// Same text as SAffranchissementLettreVerte; a test compares the two, so they must change
// together.
VW_RESOURCESTRING(SAffranchissementStdLettrePrioritaire, "Lettre Verte J+3");

// --- names and addresses

TypeNomEtAdresseEMail TypeNomEtAdresseEMail::Create(const QString& ANom, const QString& AAdresse)
{
    // The place where the name is cleaned: ToString puts Nom between quotes as it stands, so a
    // name should enter through here.
    return {RemplacerCaracteresIndesirables(ANom), AAdresse};
}

QString TypeNomEtAdresseEMail::RemplacerCaracteresIndesirables(const QString& ANom)
{
    // A copy, since the loop writes into it. A quote would end the quoted name, an angle bracket
    // would pass for the limit of the address, and a carriage return or line feed would break a
    // header line. Each becomes one "_", so the length does not change.
    QString nom = ANom;
    for (QChar& c : nom)
        if (c == u'"' || c == u'<' || c == u'>' || c.unicode() < 32 || c.unicode() == 127) c = u'_';
    return nom;
}

QString TypeNomEtAdresseEMail::ToString() const
{
    // Without a name, the quoted form would begin with an empty pair of quotes.
    if (Nom.isEmpty()) return Adresse;
    return u'"' + Nom + QStringLiteral("\" <") + Adresse + u'>';
}

QStringList NomsEtAdressesEnTextes(const TypeNomsEtAdressesEMail& ANoms)
{
    QStringList textes;
    textes.reserve(qsizetype(ANoms.size()));
    for (const auto& n : ANoms) textes << n.ToString();
    return textes;
}

QStringList DestinatairesEnTextes(const TypeDestinatairesEMail& ADestinataires)
{
    QStringList textes;
    for (const auto& genre : ADestinataires) textes << NomsEtAdressesEnTextes(genre);
    return textes;
}

// --- addresses

bool TOutilsAdresseMail::EstCorrectementFormee(const QString& AAdresseMail)
{
    // $ only at the very end: "a@b.fr\n" is not a whole address
    static const TMotifPcre motif(u"^([^\\s@\\.]+\\.)*[^\\s@\\.]+@([^\\s@\\.]+\\.)+[^\\s@\\.]+$",
                                  PCRE2_UTF | PCRE2_DOLLAR_ENDONLY | PCRE2_NO_UTF_CHECK, true);
    // The pattern is compiled once, at the first call. Labels cannot contain the dot that
    // separates them, so a text divides in only one way and a long near-miss does not set off
    // heavy backtracking.
    return motif.Correspond(AAdresseMail);
}

bool TOutilsAdresseMail::SontCorrectementFormees(const QString& AAdresseMail)
{
    const QStringList elements = AAdresseMail.split(u';');
    return std::all_of(elements.cbegin(), elements.cend(), [](const QString& E) { return EstCorrectementFormee(E.trimmed()); });
}

bool TOutilsAdresseMail::EstUtilisable(const QString& AAdresseMail)
{
    return !AAdresseMail.isEmpty() && EstCorrectementFormee(AAdresseMail);
}

// --- one mail

TypeCourrierSmtp TypeCourrierSmtp::Create(const QString& AIdentifiant, const TypeNomEtAdresseEMail& AExpediteur,
                                          const TypeDestinatairesEMail& ADestinataires, const QString& AObjet,
                                          bool AAvecAttachement, const QString& ADonnees, const QString& AComplErreur)
{
    return {AIdentifiant, AExpediteur, ADestinataires, AObjet, AAvecAttachement, ADonnees, AComplErreur};
}

QStringList TypeCourrierSmtp::AdressesDestinataires() const
{
    QStringList adresses;
    for (const auto& genre : Destinataires)
        for (const auto& d : genre) adresses << d.Adresse;
    if (adresses.isEmpty()) throw Exception(LoadResString(SCourrierSansDestinataire));
    adresses.removeAll(QString());
    std::sort(adresses.begin(), adresses.end());   // ordinal: UTF-16 code units
    adresses.erase(std::unique(adresses.begin(), adresses.end()), adresses.end());
    return adresses;
}

// --- result of a sending

void TResultatEnvoiCourriersHtml::AjouterEchec(const QString& AErreur, const QStringList& AAdresses)
{
    // One call counts one failed mail, whatever the number of addresses and even without an error
    // text.
    ++FNbEchecs;
    if (!AErreur.isEmpty()) {
        RefPtr<IResultat> erreur(NewObject<TErreur>(AErreur));
        AjouterSousResultat(erreur.Get());
    }
    // A set: an address that fails in several mails is kept once.
    for (const QString& a : AAdresses) FDestinatairesEnEchec.Add(a);
}

QStringList TResultatEnvoiCourriersHtml::GetDestinatairesEnEchec()
{
    QStringList adresses;
    for (int32_t i = 0; i < FDestinatairesEnEchec.Count(); ++i) adresses << FDestinatairesEnEchec[i];
    return adresses;
}

QString TResultatEnvoiCourriersHtml::GetMessage()
{
    const int32_t total = FNbEnvoyes + FNbEchecs;
    QString message = Format(LoadResString(SEnvoiEMails), total);
    if (FCopiesPourConservation) {
        // With copies kept, half of the mails are taken to be copies, rounded down: 4 gives 2, 3
        // gives 1, and a single mail gives 0, which is not mentioned.
        const int32_t copies = total / 2;
        if (copies == 1) message += u' ' + Format(LoadResString(SDontUneCopie), copies);
        else if (copies > 1) message += u' ' + Format(LoadResString(SDontCopies), copies);
    }
    message += QStringLiteral("\r\n\r\n");
    if (FNbEchecs == 0) return message + LoadResString(SEnvoiBienDeroule);
    message += Format(LoadResString(SEMailsNonEnvoyes), FNbEchecs, total);
    if (total > 0) {
        const QStringList echecs = GetDestinatairesEnEchec();
        // Counts distinct addresses, not failures: two failed mails to the same address still give
        // the singular sentence.
        if (echecs.size() == 1) {
            message += QStringLiteral("\r\n") + Format(LoadResString(SDestinataireConcerne), echecs.front());
        } else {
            message += QStringLiteral("\r\n") + LoadResString(SDestinatairesConcernes);
            for (const QString& a : echecs) message += QStringLiteral("\r\n\t") + a;
        }
    }
    return message;
}

// --- franking

int32_t ValeurAffranchissement(TypeAffranchissementMailevaVelloriaWorks AValeur)
{
    // The number is the rank in the declaration, from 0 to 4. A value inserted before the others
    // would shift those that follow.
    return int32_t(AValeur);
}

QString TexteAffranchissement(TypeAffranchissementMailevaVelloriaWorks AValeur)
{
    switch (AValeur) {
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_GRAND_COMPTE: return LoadResString(SAffranchissementLettreGrandCompte);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_ECOPLI_GRAND_COMPTE: return LoadResString(SAffranchissementEcopliGrandCompte);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_VERTE: return LoadResString(SAffranchissementLettreVerte);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_ECOPLI_ECONOMIQUE: return LoadResString(SAffranchissementEcopliEconomique);
    case TypeAffranchissementMailevaVelloriaWorks::AMVW_STD_LETTRE_PRIORITAIRE:
        return LoadResString(SAffranchissementStdLettrePrioritaire);
    }
    // Reached only by a number outside the enumeration, for instance one converted from an
    // integer.
    return {};
}
