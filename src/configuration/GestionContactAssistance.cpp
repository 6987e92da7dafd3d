/*
 * Sends an assistance request to a web service over https: the attachments go first, in pieces by
 * PUT, then the request itself goes as JSON by POST. The order matters, because the answer to an
 * upload sets the name and identifier of the attachment before the JSON is built. EnvoyerAttente
 * drives the whole and Requete carries out each exchange over one client kept for the object's
 * life. A refused attachment is noted in the shared result and the sending goes on, whereas an
 * exception ends it and becomes the error message. The cookie received during uploads is also
 * shared and goes out with the later requests.
 */
#include "configuration/GestionContactAssistance.h"

#include "configuration/RequeteHttpThreadSecondaire.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QUrl>
#include <vector>

// Texts shown to the user. Those with %s or %0:s are passed to Format with one argument, so the
// marker has to survive any rewording.
VW_RESOURCESTRING(SEnvoiDemandeEnCours, "Envoi de votre demande en cours");
VW_RESOURCESTRING(SDemandeEnvoyee, "Votre demande a été envoyée avec succès.");
VW_RESOURCESTRING(SDemandeNonEnvoyee, "Votre demande n'a pas pu être envoyée.");
VW_RESOURCESTRING(SPieceNonEnvoyee, "La pièce jointe suivante n'a pas été envoyée :");
VW_RESOURCESTRING(SPiecesNonEnvoyees, "Les pièces jointes suivantes n'ont pas été envoyées :");
VW_RESOURCESTRING(SBaseAssistanceInaccessible, "Impossible de se connecter à la base de données assistance");
VW_RESOURCESTRING(SAdresseCourrierRefusee, "Impossible d'envoyer le courrier à l'adresse %0:s");
VW_RESOURCESTRING(SAdresseServiceNonHttps,
                  "L'adresse du service d'assistance doit être une adresse https (adresse refusée : %s).");
VW_RESOURCESTRING(SCleServiceAbsente, "La clé d'accès du service d'assistance n'est pas configurée sur ce poste.");
VW_RESOURCESTRING(SReponseServiceInvalide, "Réponse du service d'assistance illisible (%s).");
VW_RESOURCESTRING(SPieceRefusee, "morceau refusé par le service (%s)");

namespace {

// "Upload" and "Mail" are appended directly, so the final slash is needed, here and in any address
// that replaces this one.
constexpr char UrlServiceAssistance[] = "https://assistance.velloriaworks.fr/assistance/v1/";
// In milliseconds and applied to each request, so a large attachment sent in many pieces may take
// far longer in total.
constexpr int32_t DelaiConnexionAssistanceMs = 60000;
constexpr int32_t DelaiEnvoiAssistanceMs = 30000;
constexpr int32_t DelaiReceptionAssistanceMs = 30000;
constexpr int32_t TailleMaxTexte = 10000;

QString LigneEchec(const QString& ANomFichier, const QString& ARaison)
{
    // A name "a.pdf" with the reason "404 Not Found" gives a tab, then "a.pdf : 404 Not Found". An
    // empty reason leaves the name and the colon.
    return Format(QStringLiteral("%0:s%1:s : %2:s"), QStringLiteral("\t"), ANomFichier, ARaison);
}

// A header value never carries a line break of its own (a file name could).
QString ValeurEntete(const QString& ATexte)
{
    QString texte = ATexte;
    // Each control character becomes one underscore, so "a\r\nb" turns into "a__b" and cannot
    // start a new header line. Accented letters are left as they are.
    for (QChar& c : texte)
        if (c.unicode() < u' ' || c.unicode() == 0x7F) c = u'_';
    return texte;
}

} // namespace

QString TResultatContactAssistance::GetMessage()
{
    QString texte = FMessage;
    // Failed attachments are listed only when the request itself went out; after an error the main
    // message stands alone.
    if (FErreur || FEchecsPiecesJointes.empty()) return texte;
    if (FEchecsPiecesJointes.size() == 1)
        return texte + QStringLiteral("\r\n") + LoadResString(SPieceNonEnvoyee) + QStringLiteral("\r\n") +
               *FEchecsPiecesJointes.begin();
    texte += QStringLiteral("\r\n") + LoadResString(SPiecesNonEnvoyees);
    for (const QString& ligne : FEchecsPiecesJointes) texte += QStringLiteral("\r\n") + ligne;
    return texte;
}

TGestionContactAssistance::TGestionContactAssistance(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente,
                                                     const QString& AUrl)
    : FUrl(AUrl.isEmpty() ? QString::fromLatin1(UrlServiceAssistance) : AUrl), FSessionsHttp(ASessionsHttp), FAttente(AAttente)
{
    const TypeOptionsCPCourrierAssistance& options = GOptionsCommunProduits.CourrierAssistance;
    // The test address of the options wins over the built-in one and over the one given by the
    // caller. It is not checked here: EnvoyerAttente refuses it if it is not https.
    if (options.urltestactive) FUrl = options.urltest;
}

TGestionContactAssistance::~TGestionContactAssistance() = default;

// Keeps what precedes the first semicolon: "id=42; Path=/" gives "id=42". Empty input gives an
// empty text, for which no Cookie header is sent.
QString TGestionContactAssistance::PaireCookie(const QString& ASetCookie)
{
    return ASetCookie.section(u';', 0, 0).trimmed();
}

QString TGestionContactAssistance::EntetesCommuns() const
{
    // The block ends with a line break so that callers can append further headers directly after
    // it.
    return QStringLiteral("Api-Key: ") + GOptionsCommunProduits.CourrierAssistance.cleacces + QStringLiteral("\r\n");
}

TGestionContactAssistance::TReponse TGestionContactAssistance::Requete(const QString& AMethode, const QString& AUrl,
                                                                       const QString& AEntetes, const QByteArray& ACorps)
{
    const QUrl url(AUrl, QUrl::StrictMode);
    // the access key goes over TLS only
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw Exception(Format(LoadResString(SAdresseServiceNonHttps), AUrl));
    if (!FSessionsHttp) throw Exception(QStringLiteral("Aucune session HTTP n'est disponible."));
    // Created at the first request with that address's host and port, then reused. Later calls
    // take only the path and query from their address, which works because they all start from
    // FUrl. Port 443 serves when the address names none.
    if (!FClientHttp) FClientHttp = std::make_unique<TClientHttp>(FSessionsHttp->GetSession(), url.host(), uint16_t(url.port(443)));
    // The path excludes the query, which is added back after it. Both stay percent-encoded, as a
    // request line requires.
    QString chemin = url.path(QUrl::FullyEncoded);
    if (url.hasQuery()) chemin += u'?' + url.query(QUrl::FullyEncoded);
    TRequeteHttp requete(FClientHttp.get(), FAttente.Get(), AMethode, chemin, true, false, QStringLiteral("HTTP/1.1"));
    requete.AffecterTimeOuts(0, DelaiConnexionAssistanceMs, DelaiEnvoiAssistanceMs, DelaiReceptionAssistanceMs);
    // the cookie is ours to send back: no cookie engine adds or keeps one
    requete.DesactiverCookies();
    requete.Executer(ACorps, AEntetes);
    return {requete.Reponse(), requete.StatutReponse(), requete.StrStatutReponse(), requete.SetCookie()};
}

void TGestionContactAssistance::Progresser(int64_t AValeur)
{
    // The shift must be the one used for the maximum in EnvoyerAttente, or value and maximum would
    // be on different scales.
    if (FProgression) FProgression->SetValeur(int32_t(AValeur >> FDecalageProgression));
}

RefPtr<IResultat> TGestionContactAssistance::EnvoyerAttente(TMailAssistance& AMail)
{
    const int64_t total = AMail.TailleTotale();
    // The progress display counts in 32 bits, so the total is halved until it fits. For 5368709120
    // bytes one shift gives 2684354560, still above 2147483647, and a second gives 1342177280, so
    // the shift is 2.
    FDecalageProgression = 0;
    while ((total >> FDecalageProgression) > INT32_MAX) ++FDecalageProgression;
    if (FProgression && total > 0) {
        FProgression->SetOptions(FProgression->GetOptions().Exclure(TVWPatienceOption::VWPOInfinie));
        FProgression->SetValeurMin(0);
        FProgression->SetValeurMax(int32_t(total >> FDecalageProgression));
        FProgression->SetTitre(LoadResString(SEnvoiDemandeEnCours));
    }
    // Created before anything can fail, since Uploader and the catch block both write into it.
    FResultat = RefPtr<TResultatContactAssistance>(NewObject<TResultatContactAssistance>());
    try {
        // Checked inside the try block, so a missing key comes back as an error result like any
        // other failure and does not reach the caller as an exception.
        if (GOptionsCommunProduits.CourrierAssistance.cleacces.isEmpty()) throw Exception(LoadResString(SCleServiceAbsente));
        // Requete makes the same check, but only once a piece has been read; doing it here refuses
        // a bad address before any attachment is touched.
        const QUrl url(FUrl, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            throw Exception(Format(LoadResString(SAdresseServiceNonHttps), FUrl));
        for (auto& [nom, piece] : AMail.ListePJ()) {
            Uploader(*piece);
            // Also reached for a refused attachment, because Uploader then returns normally after
            // noting the failure.
            piece->LibererFlux();
        }
        PosterMail(AMail);
        // This stands even when attachments were refused; GetMessage adds their list below the
        // text.
        FResultat->FMessage = LoadResString(SDemandeEnvoyee);
        FResultat->FErreur = false;
    } catch (const std::exception& e) {
        FResultat->FMessage = Format(QStringLiteral("%0:s%1:s%2:s"), LoadResString(SDemandeNonEnvoyee), QStringLiteral("\r\n"),
                                     TexteException(e));
        FResultat->FErreur = true;
    }
    return RefPtr<IResultat>(FResultat.Get());
}

void TGestionContactAssistance::Uploader(TPieceJointeAssistance& APiece)
{
    TStream& flux = APiece.GetFluxFichier();
    const int64_t taille = APiece.GetTaille();
    std::vector<char> tampon(static_cast<size_t>(TaillePiece));
    int64_t position = flux.GetPosition();
    int64_t dejaEnvoye = 0;
    while (position < taille) {
        if (FProgression) {
            FProgression->SetTexteInfo(APiece.FNomFichier);
            Progresser(dejaEnvoye + position);
        }
        const int64_t lus = flux.Read(tampon.data(), TaillePiece);
        // Nothing left to read although the announced size is not reached. Unlike a refusal by the
        // service, this throws and so stops the whole request.
        if (lus <= 0) throw EReadError(QStringLiteral("Erreur de lecture du flux"));
        QString entetes = QStringLiteral("Content-Type: application/octet-stream\r\n") + EntetesCommuns() +
                          QStringLiteral("X-Upload-Content-Name: ") + ValeurEntete(APiece.FNomFichier) + QStringLiteral("\r\n");
        // Sent only when one read does not cover the whole file. Both bounds are inclusive, hence
        // the - 1: a first piece of 1000 bytes out of 2500 is announced as "bytes 0-999/2500".
        if (lus != taille)
            entetes += QStringLiteral("Content-Range: bytes %1-%2/%3\r\n").arg(position).arg(position + lus - 1).arg(taille);
        if (!FCookie.isEmpty()) entetes += QStringLiteral("Cookie: ") + FCookie + QStringLiteral("\r\n");
        const TReponse reponse = Requete(QStringLiteral("PUT"), FUrl + QStringLiteral("Upload"), entetes,
                                         QByteArray(tampon.data(), qsizetype(lus)));
        // Advances by what was really read, so a read shorter than TaillePiece still gives pieces
        // that follow one another.
        position += lus;
        const bool derniere = position >= taille;
        // 206 means that the service expects more. It is the right answer to every piece but the
        // last, and its cookie goes out with the next one; on the last piece it counts as a
        // failure, as the service still does not hold the full file.
        if (reponse.Statut == QLatin1String("206")) {
            FCookie = PaireCookie(reponse.SetCookie);
            if (!derniere) continue;
        }
        // a refused middle piece ends the file: the service would hold it with a hole
        if (!derniere || reponse.Statut == QLatin1String("206")) {
            FResultat->FEchecsPiecesJointes.insert(
                LigneEchec(APiece.FNomFichier, Format(LoadResString(SPieceRefusee), reponse.Statut + u' ' + reponse.StrStatut)));
            return;
        }
        if (!StatutHttpReussi(reponse.Statut)) {
            FResultat->FEchecsPiecesJointes.insert(LigneEchec(APiece.FNomFichier, reponse.Statut + u' ' + reponse.StrStatut));
            return;
        }
        // A successful HTTP status is not enough: the body says whether the service kept the file.
        LireReponseUpload(reponse.Corps, APiece, *FResultat);
    }
}

void TGestionContactAssistance::LireReponseUpload(const QByteArray& ACorps, TPieceJointeAssistance& APiece,
                                                  TResultatContactAssistance& AResultat)
{
    const std::optional<TJsonValeur> o = TJSONUtilitaire::Parse(ACorps);
    // Starts at -1 and must be read as 0, so an unreadable answer or one without "Statut" counts
    // as a failed attachment.
    int32_t statut = -1;
    if (!o || !TJSONUtilitaire::GetInteger(*o, QStringLiteral("Statut"), statut) || statut != 0) {
        AResultat.FEchecsPiecesJointes.insert(LigneEchec(APiece.FNomFichier, QString()));
        return;
    }
    // 0 means accepted, 1 infected, with the infection's name given as the reason, and any other
    // value a failure without a reason.
    int32_t upload = 0;
    TJSONUtilitaire::GetInteger(*o, QStringLiteral("UploadStatus"), upload);
    if (upload == 0) {
        QString nom, identifiant;
        TJSONUtilitaire::GetString(*o, QStringLiteral("NomFichier"), nom, TailleMaxTexte);
        TJSONUtilitaire::GetString(*o, QStringLiteral("IdentifiantFichier"), identifiant, TailleMaxTexte);
        // Name and identifier are taken as a pair; one without the other changes nothing in the
        // attachment.
        if (!nom.isEmpty() && !identifiant.isEmpty()) {
            APiece.FNomFichier = nom;
            APiece.SetIdentifiant(identifiant);
        }
    } else if (upload == 1) {
        QString virus;
        TJSONUtilitaire::GetString(*o, QStringLiteral("NomInfection"), virus, TailleMaxTexte);
        AResultat.FEchecsPiecesJointes.insert(LigneEchec(APiece.FNomFichier, virus));
    } else {
        AResultat.FEchecsPiecesJointes.insert(LigneEchec(APiece.FNomFichier, QString()));
    }
}

void TGestionContactAssistance::PosterMail(const TMailAssistance& AMail)
{
    QString entetes = QStringLiteral("Content-Type: application/json; charset=utf-8\r\n") + EntetesCommuns();
    if (!FCookie.isEmpty()) entetes += QStringLiteral("Cookie: ") + FCookie + QStringLiteral("\r\n");
    // The JSON is built only now, so it sees the names and identifiers that the uploads have set.
    const TReponse reponse =
        Requete(QStringLiteral("POST"), FUrl + QStringLiteral("Mail"), entetes, TJSONUtilitaire::ToStr(AMail.GetJSONValue()).toUtf8());
    LireReponseMail(reponse.Corps, reponse.Statut, reponse.StrStatut);
}

// Failure is reported by exception alone: returning normally is what lets EnvoyerAttente announce
// success.
void TGestionContactAssistance::LireReponseMail(const QByteArray& ACorps, const QString& AStatut, const QString& AStrStatut)
{
    // an error page is not a sent request
    if (!StatutHttpReussi(AStatut)) throw Exception((AStatut + u' ' + AStrStatut).trimmed());
    const std::optional<TJsonValeur> o = TJSONUtilitaire::Parse(ACorps);
    if (!o) throw Exception(Format(LoadResString(SReponseServiceInvalide), (AStatut + u' ' + AStrStatut).trimmed()));
    int32_t statut = 0;
    TJSONUtilitaire::GetInteger(*o, QStringLiteral("Statut"), statut);
    QString texte;
    // 1 carries the service's own error text, 2 is its database out of reach, and 3 to 5 share one
    // message naming the refused address. Any other value, 0 included, counts as sent.
    switch (statut) {
    case 1:
        TJSONUtilitaire::GetString(*o, QStringLiteral("Exception"), texte, TailleMaxTexte);
        throw Exception(texte);
    case 2:
        throw Exception(LoadResString(SBaseAssistanceInaccessible));
    case 3:
    case 4:
    case 5:
        TJSONUtilitaire::GetString(*o, QStringLiteral("Adresse"), texte, TailleMaxTexte);
        throw Exception(Format(LoadResString(SAdresseCourrierRefusee), texte));
    default:
        break;
    }
}
