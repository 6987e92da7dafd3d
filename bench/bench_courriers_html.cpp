// HTML mails built into message text, beside GMime 3 building the same MIME from the same data:
// 5,000 mails with a 20 KB HTML body (5 % accented letters) and three recipients, then 50 mails
// with a 20 MB attachment (Base64). GMime gets the body in UTF-8 and picks its own encoding; we
// convert it to ASCII entities. Reported: time per mail, MB/s of attachment, and the peak memory
// of each run (VmHWM, reset before the run). The entity conversion alone at three sizes shows
// whether it stays linear.
#include "core/text/EntitesSgml.h"
#include "mail/CourrierHtml.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

namespace {

// The loop stops on the string's size in UTF-16 units, markup included, not on the count i. The
// last step can add a letter and the 9-character paragraph break, and the closing tags add 18, so
// for the sizes used here the result is at most 27 units over ATaille.
QString CorpsHtml(qsizetype ATaille)
{
    static const char16_t Accents[] = u"éèàçùêôëïœ";
    QString s = QStringLiteral("<html><body><p>");
    s.reserve(ATaille + 64);
    for (qsizetype i = 0; s.size() < ATaille; ++i) {
        // The accent test wins over the space: i = 180 is a multiple of both 20 and 9 and gives
        // (180 / 20) % 10 = 9, the last of the ten accents. i = 9 gives a space and i = 10 the
        // letter k.
        if (i % 20 == 0) s += QChar(Accents[(i / 20) % 10]);
        else if (i % 9 == 0) s += u' ';
        else s += QChar(u'a' + char16_t(i % 26));
        if (i % 700 == 699) s += QStringLiteral("</p>\r\n<p>");
    }
    return s + QStringLiteral("</p></body></html>");
}

const QString& Corps()
{
    static const QString c = CorpsHtml(20 * 1024);
    return c;
}

const QByteArray& PieceJointe()
{
    static const QByteArray p = [] {
        QByteArray b(20 * 1024 * 1024, '\0');
        // Xorshift generator with a fixed seed, so each run attaches the same bytes. The seed must
        // not be zero, since shifting and xoring zero gives zero for ever. The commas chain four
        // assignments per byte, and char(x) keeps the low 8 bits.
        uint32_t x = 2463534242u;
        for (char& c : b) x ^= x << 13, x ^= x >> 17, x ^= x << 5, c = char(x);
        return b;
    }();
    return p;
}

// Peak resident memory since the last reset, in MB.
void RemettrePic()
{
    // Writing 5 here makes Linux bring the peak down to the memory resident now, not to zero. The
    // write is flushed when f is destroyed. If the open fails, the old peak stands and the next
    // reading also covers earlier runs.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
double PicMo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // A line such as "VmHWM: 20480 kB" loses its 6-character label and its padding, and 20480 /
    // 1024 gives 20. Without such a line, or if the file can't be opened, the result is 0.
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

TypeInfoExpediteurSmtp Expediteur()
{
    TypeInfoExpediteurSmtp e;
    e.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Secrétariat"), QStringLiteral("secretariat@ecole.exemple.fr"));
    return e;
}

QString NotreCourrier(bool AAvecPiece)
{
    TCourrierHtml c(QStringLiteral("NouvelleSection202403051403091230"));
    c.SetIdentifiant(QStringLiteral("202403051403091230.Produit.k3@hote.exemple.fr"));
    c.SetNomMailer(QStringLiteral("Console 1.0"));
    c.SetObjet(QStringLiteral("Réunion des délégués"));
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Élodie Noël"), QStringLiteral("e@x.fr")),
                                 TypeGenreDestinataireEMail::gdeDirect);
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Jean Dupont"), QStringLiteral("j@x.fr")),
                                 TypeGenreDestinataireEMail::gdeDirect);
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create({}, QStringLiteral("c@y.fr")), TypeGenreDestinataireEMail::gdeEnCopie);
    // The short body leaves the attachment to dominate the run that has one.
    c.SetContenuHtml(AAvecPiece ? QStringLiteral("<p>Ci-joint le relevé.</p>") : Corps());
    if (AAvecPiece) c.AjouterPieceJointe(PieceJointe(), QStringLiteral("Relevé de notes.pdf"));
    c.Finaliser(QStringLiteral("Tue, 05 Mar 2024 14:03:09 +0100"));
    return c.EntetesEtContenu(Expediteur());
}

// Each GMime "new" call hands over one reference. Putting a part into a container or the message
// takes another, so the local one is dropped once the object is in place, and the last unref of m
// frees the whole tree.
QByteArray CourrierGMime(bool AAvecPiece)
{
    static const QByteArray corps = Corps().toUtf8();
    GMimeMessage* m = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_FROM, "Secrétariat", "secretariat@ecole.exemple.fr");
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_TO, "Élodie Noël", "e@x.fr");
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_TO, "Jean Dupont", "j@x.fr");
    g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_CC, nullptr, "c@y.fr");
    g_mime_message_set_subject(m, "Réunion des délégués", "utf-8");
    g_mime_message_set_message_id(m, "202403051403091230.Produit.k3@hote.exemple.fr");
    g_mime_object_set_header(GMIME_OBJECT(m), "X-Mailer", "Console 1.0", nullptr);
    g_mime_object_set_header(GMIME_OBJECT(m), "Date", "Tue, 05 Mar 2024 14:03:09 +0100", nullptr);

    auto partie = [](const char* AType, const char* ASousType, const char* AOctets, size_t ATaille) {
        GMimePart* p = g_mime_part_new_with_type(AType, ASousType);
        // The memory stream copies the buffer, so the 20 MB attachment exists a second time while
        // the message lives, and that copy counts in the peak.
        GMimeStream* flux = g_mime_stream_mem_new_with_buffer(AOctets, ATaille);
        GMimeDataWrapper* contenu = g_mime_data_wrapper_new_with_stream(flux, GMIME_CONTENT_ENCODING_DEFAULT);
        g_mime_part_set_content(p, contenu);
        g_object_unref(contenu);
        g_object_unref(flux);
        return p;
    };
    static const QByteArray court = QByteArrayLiteral("<p>Ci-joint le relevé.</p>");
    const QByteArray& html = AAvecPiece ? court : corps;
    GMimePart* texte = partie("text", "html", html.constData(), size_t(html.size()));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(texte), "charset", "utf-8");
    // The 7-bit constraint rules out sending the accented UTF-8 bytes as they are. GMime scans the
    // content to choose, so the content must already be set.
    g_mime_part_set_content_encoding(texte, g_mime_part_get_best_content_encoding(texte, GMIME_ENCODING_CONSTRAINT_7BIT));
    if (AAvecPiece) {
        GMimeMultipart* mixte = g_mime_multipart_new_with_subtype("mixed");
        g_mime_multipart_add(mixte, GMIME_OBJECT(texte));
        GMimePart* piece = partie("application", "pdf", PieceJointe().constData(), size_t(PieceJointe().size()));
        g_mime_part_set_filename(piece, "Releve_de_notes.pdf");
        g_mime_part_set_content_encoding(piece, GMIME_CONTENT_ENCODING_BASE64);
        g_mime_multipart_add(mixte, GMIME_OBJECT(piece));
        g_mime_message_set_mime_part(m, GMIME_OBJECT(mixte));
        g_object_unref(piece);
        g_object_unref(mixte);
    } else {
        g_mime_message_set_mime_part(m, GMIME_OBJECT(texte));
    }
    g_object_unref(texte);
    // written out, as a mail goes to the server
    GMimeStream* sortie = g_mime_stream_mem_new();
    // The chosen encodings are applied here, while writing; until then the parts hold the raw
    // bytes.
    g_mime_object_write_to_stream(GMIME_OBJECT(m), nullptr, sortie);
    // octets belongs to sortie, so it is copied into r before sortie is released.
    GByteArray* octets = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(sortie));
    QByteArray r(reinterpret_cast<const char*>(octets->data), qsizetype(octets->len));
    g_object_unref(sortie);
    g_object_unref(m);
    return r;
}

// A zero AOctetsParCourrier leaves out the MB/s figure, as in the body runs. Callers evaluate
// PicMo() after their loop, so the peak covers all iterations.
void Compter(benchmark::State& AEtat, int64_t AOctetsParCourrier, double APic)
{
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()));
    if (AOctetsParCourrier) AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * AOctetsParCourrier);
    AEtat.counters["pic_Mo"] = APic;
}

void BM_CourrierHtml_Corps20Ko(benchmark::State& AEtat)
{
    RemettrePic();
    int64_t taille = 0;
    for (auto _ : AEtat) {
        const QString t = NotreCourrier(false);
        taille = t.size();
        benchmark::DoNotOptimize(t);
    }
    Compter(AEtat, 0, PicMo());
    AEtat.counters["octets"] = double(taille);
}
BENCHMARK(BM_CourrierHtml_Corps20Ko)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_GMime_Corps20Ko(benchmark::State& AEtat)
{
    RemettrePic();
    int64_t taille = 0;
    for (auto _ : AEtat) {
        const QByteArray t = CourrierGMime(false);
        taille = t.size();
        benchmark::DoNotOptimize(t);
    }
    Compter(AEtat, 0, PicMo());
    AEtat.counters["octets"] = double(taille);
}
BENCHMARK(BM_GMime_Corps20Ko)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_CourrierHtml_PieceJointe20Mo(benchmark::State& AEtat)
{
    // Generating the 20 MB before the loop keeps it out of the timing. The block stays resident,
    // so the peak includes it on both sides alike.
    PieceJointe();
    RemettrePic();
    for (auto _ : AEtat) benchmark::DoNotOptimize(NotreCourrier(true));
    Compter(AEtat, PieceJointe().size(), PicMo());
}
BENCHMARK(BM_CourrierHtml_PieceJointe20Mo)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_GMime_PieceJointe20Mo(benchmark::State& AEtat)
{
    PieceJointe();
    RemettrePic();
    for (auto _ : AEtat) benchmark::DoNotOptimize(CourrierGMime(true));
    Compter(AEtat, PieceJointe().size(), PicMo());
}
BENCHMARK(BM_GMime_PieceJointe20Mo)->Iterations(50)->Unit(benchmark::kMillisecond);

// Linear: the same bytes per second at every size.
void BM_ConvertirEnAsciiAvecEntites(benchmark::State& AEtat)
{
    const QString texte = CorpsHtml(AEtat.range(0));
    const TEntitesHtml& table = *TEntitesHtmlParDefaut::GetEntitesHtml();
    for (auto _ : AEtat) benchmark::DoNotOptimize(ConvertirEnAsciiAvecEntites(texte, table));
    // Each UTF-16 unit counts as two bytes, so the smallest size is about 40 KB per conversion.
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * texte.size() * 2);
}
// The sizes grow about tenfold: a quadratic conversion would fall to roughly a tenth of the rate
// at each step.
BENCHMARK(BM_ConvertirEnAsciiAvecEntites)->Arg(20 * 1024)->Arg(200 * 1024)->Arg(2 * 1024 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // GMime must be initialised before its first use and shut down after the last, so the pair
    // encloses all the runs.
    g_mime_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_mime_shutdown();
    return 0;
}
