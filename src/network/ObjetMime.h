#pragma once
// MIME parts written as the text of a mail, and the encoding of header lines as RFC 2047
// encoded words (UTF-8, "Q") chosen so that a header stays as short as it can.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TObjetMime
{
public:
    // Header lines start with "Content-Type: " ATypeMedia and, unless ACodage is empty,
    // "Content-Transfer-Encoding: " ACodage.
    TObjetMime(const QString& ATypeMedia, const QString& ACodage);
    virtual ~TObjetMime();
    TObjetMime(const TObjetMime&) = delete;
    TObjetMime& operator=(const TObjetMime&) = delete;

    // A line holding CR or LF would inject headers of its own: refused.
    void AjouterEntete(const QString& AEntete);
    // Owned by this part.
    TObjetMime* AjouterSection(const QString& ATypeMedia, const QString& ACodage);
    TObjetMime* GetSection(int32_t AIndice) const;
    TObjetMime* Section(int32_t AIndice) const { return GetSection(AIndice); }
    int32_t NombreSections() const { return int32_t(FSections.size()); }
    void Vider();

    QStringList Entetes() const { return FEntetes; }
    // The text of the content; a Base64 content is written from its bytes when asked for.
    QString Contenu() const;
    void SetContenu(const QString& AContenu);
    // The bytes, kept as they are and written in Base64 straight into the mail's text: no
    // second copy of a large attachment.
    void SetContenuEnBase64(const QByteArray& AOctets);
    const QString& Separateur() const { return FSeparateur; }
    void SetSeparateur(const QString& ASeparateur) { FSeparateur = ASeparateur; }
    bool ReduireSiUneSeuleSection() const { return FReduireSiUneSeuleSection; }
    void SetReduireSiUneSeuleSection(bool AValeur) { FReduireSiUneSeuleSection = AValeur; }

    // The part's text; AConteneur for the top-level object of a mail. Content-Type and
    // Content-Disposition are folded after each "; "; the fields of names and addresses go
    // through EncoderEnteteAdresses.
    virtual QString EnChaine(const QStringList& AEntetesSuplementaires, bool AConteneur) const;

    // The value of the "Content-Transfer-Encoding" line (empty without one); the setter
    // replaces that line, or adds one.
    QString Codage() const;
    void SetCodage(const QString& ACodage);

    // Standard Base64 in lines of 76 characters separated by CR LF.
    static QString EncoderEnBase64(const QByteArray& AContenu);
    // Quoted-printable of the text's UTF-8 (RFC 2045): CR LF stays a line break, lines of at
    // most 76 characters with soft breaks.
    static QString EncoderEnQuotedPrintable(const QString& ATexte);

protected:
    // Appends the part's text; what EnChaine writes, into one buffer.
    void EcrireDans(QString& ATexte, const QStringList& AEntetesSuplementaires, bool AConteneur) const;
    // About the length of the text, to reserve it at once.
    qsizetype TailleEstimee() const;

private:
    QStringList FEntetes;
    QString FContenu;
    QByteArray FOctetsBase64;
    std::vector<std::unique_ptr<TObjetMime>> FSections;
    QString FSeparateur;
    bool FReduireSiUneSeuleSection = false;
};

// One piece of a header being encoded: a run of blanks or a run of other bytes.
struct TypeMorceauEnteteMime
{
    QByteArray Valeur;          // UTF-8
    QByteArray ValeurEncodee;   // its "Q" form
    bool ContientUnCaractereEtendu = false;
    bool ContientUnGuillemet = false;      // tracked only for paired quotes
    bool ContientUneParenthese = false;    // likewise
    int32_t TailleValeur = 0;
    int32_t TailleValeurEncodee = 0;
};
using TypeMorceauxEnteteMime = std::vector<TypeMorceauEnteteMime>;

class TEncodageEnteteMime
{
public:
    // The header, its non-ASCII words as encoded words. With AGuillemetsAparies no quoted
    // string or comment is left half encoded. Encoded words are cut at 75 characters on
    // character boundaries, the pieces of one word folded onto lines of their own.
    // Raises on CR or LF in the text.
    static QString EncoderEntete(const QString& AEntete, bool AGuillemetsAparies);
    // A field of names and addresses: a quoted name holding non-ASCII text becomes encoded
    // words for the whole name, its quotes dropped (RFC 2047 puts no encoded word inside a
    // quoted string; readers would show the quotes); other text as EncoderEntete with paired
    // quotes.
    static QString EncoderEnteteAdresses(const QString& AEntete);

    // The pieces and, for each, whether it is encoded: the shortest choice. Exposed for tests.
    static TypeMorceauxEnteteMime Decouper(const QByteArray& AUtf8, bool AGuillemetsAparies);
    static std::vector<bool> ChoisirMorceauxEncodes(const TypeMorceauxEnteteMime& AMorceaux, bool AGuillemetsAparies);
    // Length of the header written with a choice, words not cut.
    static int64_t LongueurChoix(const TypeMorceauxEnteteMime& AMorceaux, const std::vector<bool>& AChoix);
};

// Raises when a header value holds CR or LF.
void VerifierValeurEnteteMime(const QString& AValeur);
