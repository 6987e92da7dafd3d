// Writes and reads values through the text and XML formatters, for a peer to check them. Usage:
//   peer_tool_text_formatters write <text file> <xml file>   items as JSON on stdin
//   peer_tool_text_formatters read <xml file>                items as JSON on stdin (their
//                                                            values ignored); prints the values read
// An item is {"start": name}, {"end": true} or {"type": t, "value": v} with t one of bool, int64,
// uint64, double, string, char, guid, bytes (hexadecimal), datetime (days since 1899-12-30).
// In the XML file each value stands in an element named after its type.
#include "serialisation/formateurs/FormateurXml.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// Runs a list of JSON items through the project's formatters, in one direction per run. Writing
// sends every item to a text and an XML formatter working in memory, then saves both streams to
// files. Reading loads an XML file into a memory stream and uses the same kind of list as a guide
// to which elements and types to expect, in order. WriteValue and ReadValue are the two halves of
// one type table and must change together.
QJsonArray ReadItems()
{
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).array();
}

// The JSON form depends on the type: 64-bit integers come as strings, because a reader holding
// numbers as doubles would turn 9007199254740993 into 9007199254740992. An unknown type writes
// nothing.
void WriteValue(TCustomFormateurTexte* AFormatter, const QString& AType, const QJsonValue& AValue)
{
    if (AType == u"bool") AFormatter->EcrireBoolean(AValue.toBool());
    else if (AType == u"int64") AFormatter->EcrireInt64(AValue.toString().toLongLong());
    else if (AType == u"uint64") AFormatter->EcrireUInt64(AValue.toString().toULongLong());
    else if (AType == u"double") AFormatter->EcrireDouble(AValue.toDouble());
    else if (AType == u"string") AFormatter->EcrireString(AValue.toString());
    else if (AType == u"char") AFormatter->EcrireChar(AValue.toString().at(0));
    else if (AType == u"guid") AFormatter->EcrireGUID(TGUID::FromString(AValue.toString()));
    else if (AType == u"bytes") AFormatter->EcrireBytes(QByteArray::fromHex(AValue.toString().toLatin1()));
    else if (AType == u"datetime") AFormatter->EcrireTDateTime(AValue.toDouble());
}

// Gives each value back in the JSON form WriteValue takes, so integers are strings again and bytes
// are hexadecimal. An unknown type gives null, which still fills its place in the result.
QJsonValue ReadValue(TCustomFormateurTexte* AFormatter, const QString& AType)
{
    if (AType == u"bool") return AFormatter->LireBoolean();
    if (AType == u"int64") return QString::number(AFormatter->LireInt64());
    if (AType == u"uint64") return QString::number(AFormatter->LireUInt64());
    if (AType == u"double") return AFormatter->LireDouble();
    if (AType == u"string") return AFormatter->LireString();
    if (AType == u"char") return QString(AFormatter->LireChar());
    if (AType == u"guid") return AFormatter->LireGUID().ToString();
    if (AType == u"bytes") return QString::fromLatin1(AFormatter->LireBytes().toHex());
    if (AType == u"datetime") return AFormatter->LireTDateTime();
    return {};
}

// The cast is unchecked: the formatter's stream has to be a TMemoryStream.
bool SaveStream(TCustomFormateurTexte* AFormatter, const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // write returns -1 on failure, so an empty stream, which writes 0 bytes, counts as a success.
    return file.write(static_cast<TMemoryStream*>(AFormatter->GetFlux())->Bytes()) >= 0;
}

int Write(const QString& ATextFile, const QString& AXmlFile)
{
    const QJsonArray items = ReadItems();
    std::unique_ptr<TFormateurTexte, FreeObjectDeleter> text(
        NewObject<TFormateurTexte>(QStringConverter::Utf8, nullptr, true, QString(), QStringLiteral("  ")));
    std::unique_ptr<TFormateurXml, FreeObjectDeleter> xml(NewObject<TFormateurXml>(nullptr, true));
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        // Only the presence of the key counts, not its value, and "start" wins over "end" if an
        // item has both.
        if (o.contains("start")) {
            text->EcrireDebutElement(o["start"].toString());
            xml->EcrireDebutElement(o["start"].toString());
        } else if (o.contains("end")) {
            text->EcrireFinElement();
            xml->EcrireFinElement();
        } else {
            const QString type = o["type"].toString();
            WriteValue(text.get(), type, o["value"]);
            // The XML value gets an element named after its type, which Read later opens by that
            // name; the text formatter gets the bare value.
            xml->EcrireDebutElement(type);
            WriteValue(xml.get(), type, o["value"]);
            xml->EcrireFinElement();
        }
    }
    // The XML file is not attempted when the text file fails; either failure gives exit code 1.
    return SaveStream(text.get(), ATextFile) && SaveStream(xml.get(), AXmlFile) ? 0 : 1;
}

int Read(const QString& AXmlFile)
{
    const QJsonArray items = ReadItems();
    QFile file(AXmlFile);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    TMemoryStream* stream = NewObject<TMemoryStream>();
    const QByteArray bytes = file.readAll();
    stream->Write(bytes.constData(), bytes.size());
    // Writing leaves the position at the end, so without this the formatter would start reading
    // after the last byte.
    stream->SetPosition(0);
    std::unique_ptr<TFormateurXml, FreeObjectDeleter> xml(NewObject<TFormateurXml>(stream, true));
    QJsonArray values;
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        if (o.contains("start")) {
            xml->LireDebutElement(o["start"].toString());
        } else if (o.contains("end")) {
            xml->LireFinElement();
        } else {
            const QString type = o["type"].toString();
            xml->LireDebutElement(type);
            // Only value items add an entry: a start, an int64 and an end give an array of one.
            values.append(ReadValue(xml.get(), type));
            xml->LireFinElement();
        }
    }
    // Printed once everything has been read, so an exception on the way leaves standard output
    // empty.
    std::fputs(QJsonDocument(values).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 when a file cannot be opened or written, 2 for a wrong command
// line, 3 for an exception.
int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        // argc counts the program name, hence 4 for the mode and two files. A known mode with the
        // wrong number of files falls through to the usage text.
        if (mode == u"write" && argc == 4) return Write(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (mode == u"read" && argc == 3) return Read(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", TexteException(e).toUtf8().constData());
        return 3;
    }
    std::fprintf(stderr, "usage: %s write <text> <xml> | read <xml>\n", argv[0]);
    return 2;
}
