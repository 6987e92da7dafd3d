#pragma once
// Formatters that write text: every typed value becomes its text form and goes through one
// operation, EcrireTexte, so that a descendant decides only how texts and element boundaries
// are laid out. TFormateurTexte lays them out one per line, indented by element, for traces.
#include "serialisation/CustomFormateur.h"
#include "core/ResourceString.h"
#include <algorithm>
#include <limits>

// "'%s' n'est pas une valeur entière correcte": a text that is no integer.
VW_RESOURCESTRING_EXTERNE(SPasUnEntier);

class TCustomFormateurTexte : public TCustomFormateur
{
    VW_CLASS(TCustomFormateurTexte, TCustomFormateur)
public:
    // APreambule is written before the first text when the stream starts at position 0.
    TCustomFormateurTexte(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux,
                          const QString& APreambule);

    void EcrireBoolean(bool AValeur) override;
    bool LireBoolean() override;
    void EcrireShortInt(int8_t AValeur) override { EcrireInt64(AValeur); }
    int8_t LireShortInt() override { return LireEntier<int8_t>(); }
    void EcrireSmallInt(int16_t AValeur) override { EcrireInt64(AValeur); }
    int16_t LireSmallInt() override { return LireEntier<int16_t>(); }
    void EcrireLongInt(int32_t AValeur) override { EcrireInt64(AValeur); }
    int32_t LireLongInt() override { return LireEntier<int32_t>(); }
    void EcrireInt64(int64_t AValeur) override;
    int64_t LireInt64() override;
    void EcrireByte(uint8_t AValeur) override { EcrireUInt64(AValeur); }
    uint8_t LireByte() override { return LireNaturel<uint8_t>(); }
    void EcrireWord(uint16_t AValeur) override { EcrireUInt64(AValeur); }
    uint16_t LireWord() override { return LireNaturel<uint16_t>(); }
    void EcrireLongWord(uint32_t AValeur) override { EcrireUInt64(AValeur); }
    uint32_t LireLongWord() override { return LireNaturel<uint32_t>(); }
    void EcrireUInt64(uint64_t AValeur) override;
    uint64_t LireUInt64() override;
    void EcrireSingle(float AValeur) override { EcrireDouble(AValeur); }
    float LireSingle() override { return float(LireDouble()); }
    // The shortest text that reads back to the same double.
    void EcrireDouble(double AValeur) override;
    double LireDouble() override;
    // "0" for zero; otherwise ISO 8601 with milliseconds and the local offset (or "Z").
    void EcrireTDateTime(TDateTime AValeur) override;
    TDateTime LireTDateTime() override;
    void EcrireChar(QChar AValeur) override;
    QChar LireChar() override;
    void EcrireString(const QString& AValeur) override { EcrireTexte(AValeur); }
    QString LireString() override { return LireTexte(); }
    void EcrireGUID(const TGUID& AValeur) override;
    TGUID LireGUID() override;
    // Base64 in lines of 76 characters.
    void EcrireBytes(const QByteArray& AValeur) override;
    QByteArray LireBytes() override;
    void EcrireBuffer(const void* ABuffer, int64_t ANombre) override;
    void LireBuffer(void* ABuffer, int64_t ANombre) override;

    // Nothing for an empty text; raises "Erreur d'écriture dans le flux" on a short write.
    virtual void EcrireTexte(const QString& ATexte);
    // These formatters write: reading gives empty texts unless a descendant reads.
    virtual QString LireTexte() { return {}; }

protected:
    template <typename T>
    T LireEntier()
    {
        return T(VerifierEtendue(LireInt64(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    template <typename T>
    T LireNaturel()
    {
        const uint64_t v = LireUInt64();
        if (v > std::numeric_limits<T>::max()) DebordementEntier();
        return T(v);
    }
    static int64_t VerifierEtendue(int64_t AValeur, int64_t AMin, int64_t AMax)
    {
        if (AValeur < AMin || AValeur > AMax) DebordementEntier();
        return AValeur;
    }
    [[noreturn]] static void DebordementEntier();

    QString FPreambule;
};

class TFormateurTexte : public TCustomFormateurTexte
{
    VW_CLASS(TFormateurTexte, TCustomFormateurTexte)
public:
    TFormateurTexte(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux, const QString& APreambule,
                    const QString& AUniteIndentation);

    // One line: the indentation, the text, CR LF.
    void EcrireTexte(const QString& ATexte) override;
    void EcrireDebutElement(const QString& ANom) override;
    void LireDebutElement(const QString& ANom) override;
    void EcrireFinElement() override { Desindenter(); }
    void LireFinElement() override { Desindenter(); }

private:
    void Desindenter() { FIndentation.chop(std::min(FIndentation.size(), FUniteIndentation.size())); }

    QString FUniteIndentation;
    QString FIndentation;
};

// TDateTime (days since 1899-12-30, local time) and the ISO 8601 form of the text formatters.
QString DateHeureEnIso8601(TDateTime AValeur);
// Raises EConvertError for a text that is not ISO 8601.
TDateTime Iso8601EnDateHeure(const QString& ATexte);
