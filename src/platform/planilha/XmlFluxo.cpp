/*
 * Moves XML from a stream reader to a stream writer one token at a time, so a caller can change
 * some elements and pass the rest through. The reader is set up by preparaLeitor before its first
 * token is read; copiaToken then handles one token, copiaElemento a whole subtree, and copiaInicio
 * a start tag whose attributes the caller may edit. semElementos combines them into a filter over
 * a complete document.
 */
#include "platform/planilha/XmlFluxo.h"

namespace q582::xml {

void preparaLeitor(QXmlStreamReader &leitor, const QByteArray &xml)
{
    leitor.addData(xml);
    // With this off, xmlns declarations arrive as ordinary attributes, which is how copiaInicio
    // gets to copy them.
    leitor.setNamespaceProcessing(false);
}

void copiaToken(QXmlStreamReader &leitor, QXmlStreamWriter &escritor)
{
    switch (leitor.tokenType()) {
    case QXmlStreamReader::StartDocument: {
        // A document without an XML declaration reports an empty version, and the writer needs
        // one.
        const QString versao = leitor.documentVersion().isEmpty() ? QStringLiteral("1.0")
                                                                  : leitor.documentVersion().toString();
        if (leitor.isStandaloneDocument())
            escritor.writeStartDocument(versao, true);
        else
            escritor.writeStartDocument(versao);
        break;
    }
    case QXmlStreamReader::StartElement:
        copiaInicio(leitor, escritor, [](QStringView, QString &) { return true; });
        break;
    case QXmlStreamReader::EndElement: escritor.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        if (leitor.isCDATA())
            escritor.writeCDATA(leitor.text().toString());
        else
            escritor.writeCharacters(leitor.text().toString());
        break;
    case QXmlStreamReader::Comment: escritor.writeComment(leitor.text().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        escritor.writeProcessingInstruction(leitor.processingInstructionTarget().toString(),
                                            leitor.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EntityReference: escritor.writeEntityReference(leitor.name().toString()); break;
    default: break;  // document end, DTD (not allowed in workbook parts)
    }
}

void copiaElemento(QXmlStreamReader &leitor, QXmlStreamWriter &escritor)
{
    // Counts open elements: for <a><b/></a> it goes 1, 2, 1, 0, because an empty element also
    // yields an end token.
    int profundidade = 0;
    do {
        copiaToken(leitor, escritor);
        if (leitor.isStartElement()) ++profundidade;
        if (leitor.isEndElement()) --profundidade;
        // Leaves before reading on, so that the caller's own loop advances past the end element
        // and skips nothing.
        if (profundidade == 0) break;
        leitor.readNext();
    } while (!leitor.hasError() && !leitor.atEnd());
}

void copiaInicio(QXmlStreamReader &leitor, QXmlStreamWriter &escritor,
                 const std::function<bool(QStringView nome, QString &valor)> &trocaAtributo)
{
    escritor.writeStartElement(leitor.qualifiedName().toString());
    for (const QXmlStreamAttribute &a : leitor.attributes()) {
        QString valor = a.value().toString();
        if (trocaAtributo(a.qualifiedName(), valor)) escritor.writeAttribute(a.qualifiedName().toString(), valor);
    }
}

QString prefixo(const QXmlStreamReader &leitor)
{
    const QStringView q = leitor.qualifiedName();
    // "x:row" less the 3 characters of "row" leaves "x:".
    return q.left(q.size() - leitor.name().size()).toString();
}

QByteArray semElementos(const QByteArray &xml, const std::function<bool(const QXmlStreamReader &)> &remove,
                        QString *erro)
{
    QXmlStreamReader leitor;
    preparaLeitor(leitor, xml);
    QByteArray saida;
    QXmlStreamWriter escritor(&saida);
    while (!leitor.atEnd()) {
        leitor.readNext();
        // Skipping consumes everything up to the matching end tag, so elements nested in a removed
        // one are never offered to `remove`.
        if (leitor.isStartElement() && remove(leitor))
            leitor.skipCurrentElement();
        else
            copiaToken(leitor, escritor);
    }
    // After a parse error the result holds just what was copied up to it. `erro` is written on
    // failure alone, so it should be empty on entry.
    if (leitor.hasError() && erro) *erro = leitor.errorString();
    return saida;
}

}  // namespace q582::xml
