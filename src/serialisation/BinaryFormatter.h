#pragma once
// The binary encoding of remote calls and stored objects. A wire format: values follow one
// another with no tag, padding or length around the whole; numbers are little-endian; strings
// and byte arrays are a signed 32-bit length and the bytes.
#include "serialisation/CustomFormateur.h"

struct IBinaryFormatter : virtual IFormatter
{
    VW_INTERFACE(IBinaryFormatter, "{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}")
    // The size as an unsigned 32-bit integer, then the whole stream from its beginning.
    virtual void EcrireFlux(TStream* AFlux) = 0;
    // Copies what EcrireFlux wrote into AFlux, at its position.
    virtual void LireFlux(TStream* AFlux) = 0;
    // Look-ahead: true and consumed when the bytes (as EcrireBytes wrote them) come next;
    // otherwise false and the position is restored.
    virtual bool LireSiOctetsEgaux(const QByteArray& AOctets) = 0;
    virtual bool LireSiChaineEgale(const QString& AChaine) = 0;
    virtual bool LireSiEntierEgal(int32_t AValeur) = 0;
};

class TBinaryFormatter : public TAvecInterfaces<TCustomFormateur, IBinaryFormatter>
{
    VW_CLASS(TBinaryFormatter, TCustomFormateur)
public:
    explicit TBinaryFormatter(QStringConverter::Encoding AEncodage = QStringConverter::Utf8, TStream* AFlux = nullptr,
                              bool ALibererFlux = false);

    // Blocks of 2 GiB and more are refused: "Les éléments de plus de 2 Go ne sont pas gérés.".
    static void VerifierTailleBloc(int64_t ATaille);

    void EcrireBoolean(bool AValeur) override;
    bool LireBoolean() override;
    void EcrireShortInt(int8_t AValeur) override { EcrireBrut(AValeur); }
    int8_t LireShortInt() override { return LireBrut<int8_t>(); }
    void EcrireSmallInt(int16_t AValeur) override { EcrireBrut(AValeur); }
    int16_t LireSmallInt() override { return LireBrut<int16_t>(); }
    void EcrireLongInt(int32_t AValeur) override { EcrireBrut(AValeur); }
    int32_t LireLongInt() override { return LireBrut<int32_t>(); }
    void EcrireInt64(int64_t AValeur) override { EcrireBrut(AValeur); }
    int64_t LireInt64() override { return LireBrut<int64_t>(); }
    void EcrireInteger(int32_t AValeur) override { EcrireBrut(AValeur); }
    int32_t LireInteger() override { return LireBrut<int32_t>(); }
    void EcrireByte(uint8_t AValeur) override { EcrireBrut(AValeur); }
    uint8_t LireByte() override { return LireBrut<uint8_t>(); }
    void EcrireWord(uint16_t AValeur) override { EcrireBrut(AValeur); }
    uint16_t LireWord() override { return LireBrut<uint16_t>(); }
    void EcrireLongWord(uint32_t AValeur) override { EcrireBrut(AValeur); }
    uint32_t LireLongWord() override { return LireBrut<uint32_t>(); }
    void EcrireUInt64(uint64_t AValeur) override { EcrireBrut(AValeur); }
    uint64_t LireUInt64() override { return LireBrut<uint64_t>(); }
    void EcrireCardinal(uint32_t AValeur) override { EcrireBrut(AValeur); }
    uint32_t LireCardinal() override { return LireBrut<uint32_t>(); }
    void EcrireSingle(float AValeur) override { EcrireBrut(AValeur); }
    float LireSingle() override { return LireBrut<float>(); }
    void EcrireDouble(double AValeur) override { EcrireBrut(AValeur); }
    double LireDouble() override { return LireBrut<double>(); }
    void EcrireTDateTime(TDateTime AValeur) override { EcrireBrut(AValeur); }
    TDateTime LireTDateTime() override { return LireBrut<double>(); }
    void EcrireChar(QChar AValeur) override { EcrireBrut(AValeur.unicode()); }
    QChar LireChar() override { return QChar(LireBrut<char16_t>()); }
    void EcrireString(const QString& AValeur) override;
    QString LireString() override;
    void EcrireGUID(const TGUID& AValeur) override;
    TGUID LireGUID() override;
    void EcrireBytes(const QByteArray& AValeur) override;
    QByteArray LireBytes() override;

    void EcrireBuffer(const void* ABuffer, int64_t ANombre) override { EcrireOctets(ABuffer, ANombre); }
    void LireBuffer(void* ABuffer, int64_t ANombre) override { LireOctets(ABuffer, ANombre); }
    void EcrireDebutElement(const QString&) override {}
    void LireDebutElement(const QString&) override {}
    void EcrireFinElement() override {}
    void LireFinElement() override {}

    void EcrireFlux(TStream* AFlux) override;
    void LireFlux(TStream* AFlux) override;
    bool LireSiOctetsEgaux(const QByteArray& AOctets) override;
    bool LireSiChaineEgale(const QString& AChaine) override;
    bool LireSiEntierEgal(int32_t AValeur) override;

    int64_t OctetsRestants() override { return FFlux->Restant(); }
    // The stream when it is a memory one (the class itself), or nil: its bytes can be read in place.
    TMemoryStream* FluxMemoire() const { return FFluxMemoire; }

protected:
    void Ecrire(const void* AValeur, uint8_t AOptions, const TTypeInfo* AInfo) override;
    void Lire(void* AVariable, uint8_t AOptions, const TTypeInfo* AInfo) override;
    int32_t TailleMinimale(const TTypeInfo* AInfo, uint8_t AOptions) override;

    // Raise "Erreur d'écriture dans le flux" / "Erreur de lecture du flux" on a short move.
    void EcrireOctets(const void* ABuffer, int64_t ANombre)
    {
        if (FFlux->Write(ABuffer, ANombre) != ANombre && ANombre > 0) ErreurEcriture();
    }
    void LireOctets(void* ABuffer, int64_t ANombre)
    {
        if (FFlux->Read(ABuffer, ANombre) != ANombre && ANombre > 0) ErreurLecture();
    }

private:
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the wire is little-endian like the host");
    template <typename T>
    void EcrireBrut(T AValeur)
    {
        EcrireOctets(&AValeur, sizeof(T));
    }
    template <typename T>
    T LireBrut()
    {
        T v;
        LireOctets(&v, sizeof(T));
        return v;
    }
    [[noreturn]] static void ErreurEcriture();
    [[noreturn]] static void ErreurLecture();

    QByteArray Encoder(const QString& AChaine) const;
    QString Decoder(const char* AOctets, qsizetype ATaille) const;

    TMemoryStream* FFluxMemoire;   // the stream when it is a memory one: strings decode in place
};
