/*
 * Builds a mail as nested MIME parts and writes it out as message text. The constructor lays down
 * a fixed skeleton (mixed envelope, related body, HTML part) that later calls reach by index, so
 * the body has to stay the first section. Callers then fill in recipients, header values, HTML and
 * attachments; Finaliser stores the date, and EntetesEtContenu joins the header lines and lets the
 * MIME base class render the tree around them. The static helpers, which parse typed addresses,
 * format dates and choose MIME types, touch no mail.
 */
#include "mail/CourrierHtml.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/EntitesSgml.h"
#include "core/text/UtilitairesChaines.h"
#include <QHash>

VW_RESOURCESTRING(SAdresseMalFormee, "L'adresse e-mail \"%s\" est mal formée.");
// These three names are what ChampAvecCaractereDeControle returns, ready to be shown to a user.
VW_RESOURCESTRING(SChampObjet, "objet");
VW_RESOURCESTRING(SChampDeLaPartDe, "de la part de");
VW_RESOURCESTRING(SChampEnteteSup, "en-tête supplémentaire");

namespace {

const QString TypeHtml = QStringLiteral("text/html");
const QString CodageHtml = QStringLiteral("7bit");
// Serves twice: as the encoding announced in the part's header and as the mark by which
// ContenuHtml knows that it has to decode.
const QString CodageQuotedPrintable = QStringLiteral("quoted-printable");
// Servers refuse or cut longer lines (RFC 5321), CR LF excluded.
constexpr qsizetype LongueurMaxLigneCorps = 998;

// Measures each run of text between breaks, the break itself not counted: a run of 998 passes, one
// of 999 does not. In a CR LF pair the LF merely closes an empty run.
bool ALigneTropLongue(const QString& ATexte)
{
    qsizetype debut = 0;
    for (qsizetype i = 0; i < ATexte.size(); ++i)
        if (ATexte[i] == u'\r' || ATexte[i] == u'\n') {
            if (i - debut > LongueurMaxLigneCorps) return true;
            debut = i + 1;
        }
    // The last run has no break after it, so the loop never measured it.
    return ATexte.size() - debut > LongueurMaxLigneCorps;
}

// Accepts both letter cases; -1 marks a character that is no hexadecimal digit.
int ValeurHexa(QChar C)
{
    const char16_t c = C.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Collects bytes first and decodes UTF-8 only at the end, because one character may span several
// escapes: "=C3=A9" is two bytes but one "é". The input is expected to be ASCII, as SetContenuHtml
// stores it, since a plain character is narrowed to one byte.
QString DecoderQuotedPrintable(const QString& ATexte)
{
    QByteArray octets;
    octets.reserve(ATexte.size());
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        if (ATexte[i] != u'=') {
            octets += char(ATexte[i].unicode());
            continue;
        }
        // A "=" right before CR LF is a soft break put in by the encoding, not part of the text:
        // all three characters disappear.
        if (ATexte.mid(i + 1, 2) == QLatin1String("\r\n")) {
            i += 2;
            continue;
        }
        // Both digits must lie inside the text before either is read; a failed first digit also
        // spares the second lookup.
        const int h = i + 2 < ATexte.size() ? ValeurHexa(ATexte[i + 1]) : -1;
        const int l = h >= 0 ? ValeurHexa(ATexte[i + 2]) : -1;
        // Not a valid escape: the "=" is kept literally and the characters after it are read as
        // ordinary text.
        if (l < 0) {
            octets += '=';
            continue;
        }
        // For "=3D", 3 * 16 + 13 = 61, which is "=" itself.
        octets += char(h * 16 + l);
        i += 2;
    }
    return QString::fromUtf8(octets);
}

// The named entities of characters above 127 back to characters; anything else (a bare "&",
// an unknown name, a numeric form) stays as it is.
QString DecoderEntitesAuDela127(const QString& ATexte)
{
    const TEntitesHtml& table = *TEntitesHtmlParDefaut::GetEntitesHtml();
    QString r;
    r.reserve(ATexte.size());
    // End of the source text already copied to the result. It stays 0 until a first entity is
    // replaced, which lets the end of the method return the text unchanged.
    qsizetype copie = 0;
    for (qsizetype debut = ATexte.indexOf(u'&'); debut >= 0; debut = ATexte.indexOf(u'&', debut + 1)) {
        // Reads at most 10 ASCII letters or digits after the "&", so a stray "&" before a long
        // word costs little. For "&eacute;" at 0, the scan stops at 7, on the semicolon, and the
        // name is the 6 characters between.
        qsizetype fin = debut + 1;
        while (fin < ATexte.size() && fin - debut <= 10 && ATexte[fin].isLetterOrNumber() && ATexte[fin].unicode() < 128) ++fin;
        // Without a closing semicolon, or with nothing between "&" and ";", this is plain text.
        if (fin >= ATexte.size() || ATexte[fin] != u';' || fin == debut + 1) continue;
        RefPtr<IEntiteSgml> entite;
        // Entities of ASCII characters stay encoded: turning "&lt;" or "&amp;" into the bare
        // character would change the meaning of the HTML.
        if (!table.TryChercherEntiteParNom(QStringView(ATexte).mid(debut + 1, fin - debut - 1), entite)
            || entite->GetCode() <= 127)
            continue;
        r += QStringView(ATexte).mid(copie, debut - copie);
        r += entite->GetCaractere();
        copie = fin + 1;
    }
    if (copie == 0) return ATexte;
    r += QStringView(ATexte).mid(copie);
    return r;
}

// Covers codes 0 to 31 and 127, so a tab counts as well as CR and LF.
bool AUnCaractereDeControle(const QString& ATexte)
{
    return std::any_of(ATexte.cbegin(), ATexte.cend(), [](QChar C) { return C.unicode() < 32 || C.unicode() == 127; });
}

// The text form of a name and address, the name cleaned again: the lists may have been filled
// without the constructor.
QString TexteNomEtAdresse(const TypeNomEtAdresseEMail& ANomEtAdresse)
{
    return TypeNomEtAdresseEMail::Create(ANomEtAdresse.Nom, ANomEtAdresse.Adresse).ToString();
}

} // namespace

// --- the mail

TCourrierHtml::TCourrierHtml(const QString& ASeparateur)
    : TObjetMime(Format(QStringLiteral("multipart/mixed; boundary=\"%s\""), ASeparateur), QString())
{
    // Has to be the same text as the boundary in the Content-Type above, or a reader of the mail
    // could not find the parts.
    SetSeparateur(ASeparateur);
    SetReduireSiUneSeuleSection(true);
    const QString separateurCorps = ASeparateur + QStringLiteral("_Corps");
    // Must be the first section added, because Corps() takes section 0; attachments are added
    // behind it.
    TObjetMime* corps = AjouterSection(
        Format(QStringLiteral("multipart/related; type=\"%0:s\"; boundary=\"%1:s\""), TypeHtml, separateurCorps), QString());
    corps->SetSeparateur(separateurCorps);
    corps->SetReduireSiUneSeuleSection(true);
    // Declaring "us-ascii" holds only because SetContenuHtml turns every other character into an
    // entity.
    corps->AjouterSection(TypeHtml + QStringLiteral("; charset=\"us-ascii\""), CodageHtml);
}

TCourrierHtml::~TCourrierHtml() = default;

TObjetMime* TCourrierHtml::Corps() const
{
    return GetSection(0);
}

TObjetMime* TCourrierHtml::SectionHtml() const
{
    return Corps()->GetSection(0);
}

void TCourrierHtml::AjouterDestinataireDeGenre(const TypeNomEtAdresseEMail& ANomEtAdresse, TypeGenreDestinataireEMail AGenre)
{
    // The kind's numeric value is the index of its list, so the order of the enumeration and the
    // layout of the lists have to agree.
    FDestinataires[size_t(AGenre)].push_back(ANomEtAdresse);
}

void TCourrierHtml::AjouterDestinatairesDeGenre(const TypeNomsEtAdressesEMail& ANomsEtAdresses, TypeGenreDestinataireEMail AGenre)
{
    auto& liste = FDestinataires[size_t(AGenre)];
    liste.insert(liste.end(), ANomsEtAdresses.begin(), ANomsEtAdresses.end());
}

void TCourrierHtml::AjouterEntetePersonnalise(const QString& AEntete)
{
    FEntetesSup << AEntete;
}

// Undoes the steps of SetContenuHtml in reverse: quoted-printable first, as the outer layer, then
// the entities. The result may differ from what was set: an "&eacute;" typed by the caller comes
// back as "é", while a character stored in numeric form stays "&#265;".
QString TCourrierHtml::ContenuHtml() const
{
    const TObjetMime* html = SectionHtml();
    QString texte = html->Contenu();
    if (html->Codage() == CodageQuotedPrintable)
        texte = DecoderQuotedPrintable(texte);
    return DecoderEntitesAuDela127(texte);
}

void TCourrierHtml::SetContenuHtml(const QString& AValeur)
{
    TObjetMime* html = SectionHtml();
    // Done before the part is touched: a lone surrogate raises an exception here, and the previous
    // body and encoding then remain in place.
    const QString ascii = ConvertirEnAsciiAvecEntites(AValeur, *TEntitesHtmlParDefaut::GetEntitesHtml());
    // The length is tested on the converted text, because entities lengthen it: 125 "é" on one
    // line become 125 * 8 = 1000 characters and go over the limit.
    if (ALigneTropLongue(ascii)) {
        html->SetCodage(CodageQuotedPrintable);
        html->SetContenu(EncoderEnQuotedPrintable(ascii));
    } else {
        // The encoding is set again here too, since an earlier, longer body may have left the part
        // marked quoted-printable.
        html->SetCodage(CodageHtml);
        html->SetContenu(ascii);
    }
}

TObjetMime* TCourrierHtml::AjouterPieceJointe(const QByteArray& APieceJointe, const QString& ANomPieceJointe)
{
    // The type comes from the name as given, the displayed name from the cleaned one. Cleaning
    // drops quotes and line breaks, which would otherwise end the quoted values or the header
    // lines below.
    const QString typeMime = TypeMimeDeExtension(ExtraireExtension(ANomPieceJointe));
    const QString nom = NettoyerNomFichierAscii(ANomPieceJointe);
    TObjetMime* piece = AjouterSection(typeMime + QStringLiteral("; ") + Format(QStringLiteral("name=\"%s\""), nom),
                                       QStringLiteral("base64"));
    piece->AjouterEntete(Format(QStringLiteral("Content-Description: %s"), nom));
    piece->AjouterEntete(Format(QStringLiteral("Content-Disposition: attachment; filename=\"%s\""), nom));
    // An empty file still yields a part with its headers and sets the attachment flag; only the
    // content is left out.
    if (!APieceJointe.isEmpty()) piece->SetContenuEnBase64(APieceJointe);
    FAvecAttachement = true;
    return piece;
}

// Needed before EntetesEtContenu, which does not check for it and would write a Date line with no
// value.
void TCourrierHtml::Finaliser(const QString& ADateRfc822)
{
    FDateRfc822 = ADateRfc822;
}

// Writes one folded header field: the name stands on the first line, the following lines begin
// with a tab that marks them as its continuation, and all but the last end with a comma. An empty
// list gives no line at all, hence no empty field.
QStringList TCourrierHtml::LignesDestinataires(const QString& AChamp, const TypeNomsEtAdressesEMail& ANoms)
{
    QStringList lignes;
    for (size_t i = 0; i < ANoms.size(); ++i) {
        QString ligne = i == 0 ? AChamp + QStringLiteral(": ") : QStringLiteral("\t");
        ligne += TexteNomEtAdresse(ANoms[i]);
        if (i + 1 < ANoms.size()) ligne += u',';
        lignes << ligne;
    }
    return lignes;
}

// Collects the mail's own header lines; the base class puts the MIME lines before them and the
// body after. Blind-copy recipients get no line here: they are found only through Destinataires().
QString TCourrierHtml::EntetesEtContenu(const TypeInfoExpediteurSmtp& AInfoExpediteur) const
{
    QStringList lignes;
    lignes << QStringLiteral("From: ") + TexteNomEtAdresse(AInfoExpediteur.NomEtAdresse);
    if (!AInfoExpediteur.AdresseReponse.isEmpty()) lignes << QStringLiteral("Reply-To: ") + AInfoExpediteur.AdresseReponse;
    if (!FDeLaPartDe.isEmpty()) lignes << QStringLiteral("Sender: ") + FDeLaPartDe;
    lignes << LignesDestinataires(QStringLiteral("TO"), FDestinataires[size_t(TypeGenreDestinataireEMail::gdeDirect)]);
    lignes << LignesDestinataires(QStringLiteral("CC"), FDestinataires[size_t(TypeGenreDestinataireEMail::gdeEnCopie)]);
    lignes << QStringLiteral("Subject: ") + FObjet;
    lignes << QStringLiteral("Date: ") + FDateRfc822;
    lignes << QStringLiteral("X-Mailer: ") + FNomMailer;
    lignes << QStringLiteral("Message-ID: <") + FIdentifiant + u'>';
    lignes << FEntetesSup;
    return EnChaine(lignes, true);
}

// Reports the first field concerned, in the order subject, sender, extra lines, and changes
// nothing. EntetesEtContenu writes these fields as they are and does not call this check.
QString TCourrierHtml::ChampAvecCaractereDeControle() const
{
    if (AUnCaractereDeControle(FObjet)) return LoadResString(SChampObjet);
    if (AUnCaractereDeControle(FDeLaPartDe)) return LoadResString(SChampDeLaPartDe);
    for (const QString& e : FEntetesSup)
        if (AUnCaractereDeControle(e)) return LoadResString(SChampEnteteSup);
    return {};
}

// --- class helpers

bool TCourrierHtml::TryConstruireNomsEtAdressesEMail(const QString& APrenom, const QString& ANom, const QString& AEmail,
                                                     TypeNomsEtAdressesEMail& ANomsEtAdresses)
{
    // Emptied first and filled only at the very end, so that a refused text leaves an empty list
    // rather than the addresses read before the error.
    ANomsEtAdresses.clear();
    const QString prenom = APrenom.trimmed(), nom = ANom.trimmed();
    // With only one of the two names present, the concatenation is simply that one, without a
    // stray space.
    const QString nomAffiche = !prenom.isEmpty() && !nom.isEmpty() ? prenom + u' ' + nom : prenom + nom;
    QStringList adresses;
    QString tampon;
    bool entreGuillemets = false, entreChevrons = false;
    // One malformed candidate refuses the whole text: each caller of this returns false at once.
    auto prendre = [&](const QString& ACandidat) {
        if (!TOutilsAdresseMail::EstCorrectementFormee(ACandidat)) return false;
        adresses << ACandidat;
        return true;
    };
    for (const QChar c : AEmail) {
        // Quoted text is dropped with its quotes, so a separator inside it does not split:
        // "Dupont; Jean" in quotes before an address leaves just the address.
        if (c == u'"') {
            if (entreChevrons) return false;
            entreGuillemets = !entreGuillemets;
        } else if (entreGuillemets) {
            continue;
        } else if (c == u',' || c == u';' || c == u'/') {
            if (entreChevrons) return false;
            const QString candidat = tampon.trimmed();
            if (!candidat.isEmpty() && !prendre(candidat)) return false;
            tampon.clear();
        } else if (c == u'<') {
            if (entreChevrons) return false;
            // before "<": an address is kept, a display name dropped (the entries take theirs
            // from the first name and name)
            const QString avant = tampon.trimmed();
            if (avant.contains(u'@') && !prendre(avant)) return false;
            tampon.clear();
            entreChevrons = true;
        } else if (c == u'>') {
            if (!entreChevrons || !prendre(tampon)) return false;
            tampon.clear();
            entreChevrons = false;
        } else {
            tampon += c;
        }
    }
    // A quote or bracket still open at the end refuses the text.
    if (entreGuillemets || entreChevrons) return false;
    // The last address usually has no separator after it and is still in the buffer.
    const QString reste = tampon.trimmed();
    if (!reste.isEmpty() && !prendre(reste)) return false;
    for (const QString& a : std::as_const(adresses)) ANomsEtAdresses.push_back(TypeNomEtAdresseEMail::Create(nomAffiche, a));
    return true;
}

TypeNomsEtAdressesEMail TCourrierHtml::ConstruireNomsEtAdressesEMail(const QString& APrenom, const QString& ANom,
                                                                     const QString& AEmail)
{
    TypeNomsEtAdressesEMail noms;
    if (!TryConstruireNomsEtAdressesEMail(APrenom, ANom, AEmail, noms))
        throw Exception(Format(LoadResString(SAdresseMalFormee), AEmail));
    return noms;
}

QString TCourrierHtml::GetDateRfc822()
{
    return GetDateRfc822De(QDateTime::currentDateTime());
}

QString TCourrierHtml::GetDateRfc822De(const QDateTime& AMoment)
{
    // Fixed English names, because the mail date format requires them whatever the user's locale.
    static const char* const Jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = AMoment.date();
    const QTime t = AMoment.time();
    // Qt numbers the days 1 (Monday) to 7 (Sunday); the remainder brings Sunday to 0, the head of
    // the table. The moment must be valid, since a null date has month 0 and would index before
    // the month table.
    QString texte = Format(QStringLiteral("%0:s, %1:.2d %2:s %3:.4d %4:.2d:%5:.2d:%6:.2d"),
                           {QString::fromLatin1(Jours[d.dayOfWeek() % 7]), d.day(), QString::fromLatin1(Mois[d.month() - 1]),
                            d.year(), t.hour(), t.minute(), t.second()});
    // the bias: UTC = local time + bias
    int32_t biais = -AMoment.offsetFromUtc() / 60;
    // The sign printed is the opposite of the bias. One hour east, the offset 3600 gives -60,
    // written "+0100"; three and a half hours west, -12600 gives 210, written "-0330". UTC takes
    // the second branch and reads "+0000".
    if (biais > 0) {
        texte += QStringLiteral(" -");
    } else {
        texte += QStringLiteral(" +");
        biais = -biais;
    }
    return texte + Format(QStringLiteral("%0:.2d%1:.2d"), {biais / 60, biais % 60});
}

QString TCourrierHtml::ExtraireExtension(const QString& ANomCompletFichier)
{
    // The first dot counts, not the last: "a.tar.gz" gives "tar.gz". No dot, or one at the very
    // end, gives an empty extension.
    const qsizetype point = ANomCompletFichier.indexOf(u'.');
    return point < 0 ? QString() : ANomCompletFichier.mid(point + 1);
}

QString TCourrierHtml::TypeMimeDeExtension(const QString& AExtension)
{
    // Built once, on the first call, then shared by later ones.
    static const QHash<QString, QString> types = [] {
        const char* const table[][2] = {
            {"txt", "text/plain"},
            {"htm", "text/html"},
            {"html", "text/html"},
            {"css", "text/css"},
            {"png", "image/png"},
            {"gif", "image/gif"},
            {"jpg", "image/jpeg"},
            {"jpeg", "image/jpeg"},
            {"bmp", "image/bmp"},
            {"tif", "image/tiff"},
            {"bz2", "application/x-bzip"},
            {"gz", "application/x-gzip"},
            {"tar", "application/x-tar"},
            {"zip", "application/zip"},
            {"aif", "audio/aiff"},
            {"aiff", "audio/aiff"},
            {"mid", "audio/mid"},
            {"midi", "audio/mid"},
            {"mp3", "audio/mpeg"},
            {"ogg", "audio/ogg"},
            {"wav", "audio/wav"},
            {"wma", "audio/x-ms-wma"},
            {"asf", "video/x-ms-asf"},
            {"asx", "video/x-ms-asf"},
            {"avi", "video/avi"},
            {"mpg", "video/mpeg"},
            {"mpeg", "video/mpeg"},
            {"wmv", "video/x-ms-wmv"},
            {"wmx", "video/x-ms-wmx"},
            {"xml", "application/xml"},
            {"xsl", "application/xslt+xml"},
            {"doc", "application/msword"},
            {"rtf", "application/msword"},
            {"xls", "application/excel"},
            {"pps", "application/vnd.ms-powerpoint"},
            {"ppt", "application/vnd.ms-powerpoint"},
            {"pdf", "application/pdf"},
            {"ai", "application/postscript"},
            {"eps", "application/postscript"},
            {"psd", "image/psd"},
            {"swf", "application/x-shockwave-flash"},
            {"ra", "audio/vnd.rn-realaudio"},
            {"ram", "audio/x-pn-realaudio"},
            {"rm", "application/vnd.rn-realmedia"},
            {"rv", "video/vnd.rn-realvideo"},
            {"exe", "application/x-msdownload"},
        };
        QHash<QString, QString> h;
        for (const auto& ligne : table) h.insert(QString::fromLatin1(ligne[0]), QString::fromLatin1(ligne[1]));
        return h;
    }();
    // The lookup is case-sensitive and the keys are lower case, so "PDF", like an unknown or empty
    // extension, gets the general binary type.
    return types.value(AExtension, QStringLiteral("application/octet-stream"));
}

QString TCourrierHtml::FinHTML()
{
    return QStringLiteral("  </body>\r\n</html>");
}

// --- the list

TCourrierHtml* TListeCourriersHtml::Ajouter(std::unique_ptr<TCourrierHtml> ACourrier)
{
    FCourriers.push_back(std::move(ACourrier));
    // The pointer stays valid while the list grows, since only the owning pointers move and not
    // the mails; it ends with Clear() or with the list.
    return FCourriers.back().get();
}
