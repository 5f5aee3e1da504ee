/*
 * Converts between the bytes of a zip archive and a vector of entries, using libzip on memory
 * buffers. LeZip opens the bytes read-only and copies out the entries through leEntrada; a single
 * unreadable one gives up the whole archive. MontaZip queues the entries, lets zip_close write the
 * archive into a buffer and then reads that buffer back. Reading reports failure by nullopt,
 * writing by exception, and the Zip pointer discards an archive still open on the way out.
 */
#include "platform/planilha/ArquivoZip.h"

#include "platform/ErroAplicacao.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace q582 {
namespace {

// Also cleans up the error: the text is copied before zip_error_fini releases it, so `erro` must
// not be read after this call.
QString textoDoErro(zip_error_t *erro)
{
    const QString texto = QString::fromUtf8(zip_error_strerror(erro));
    zip_error_fini(erro);
    return texto;
}

struct FechaZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

// Reads one entry whole; nullopt when it cannot be read (encrypted, damaged).
std::optional<EntradaZip> leEntrada(zip_t *z, zip_uint64_t indice)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, indice, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return std::nullopt;
    EntradaZip e;
    e.nome = QString::fromUtf8(st.name);
    if (st.valid & ZIP_STAT_MTIME) e.modificado = st.mtime;
    // A folder has no contents to open, so it returns with empty `dados`.
    if (e.nome.endsWith(u'/')) return e;

    zip_file_t *arquivo = zip_fopen_index(z, indice, 0);
    if (!arquivo) return std::nullopt;
    QByteArray dados;
    char bloco[65536];
    zip_int64_t lidos;
    while ((lidos = zip_fread(arquivo, bloco, sizeof bloco)) > 0) dados.append(bloco, qsizetype(lidos));
    zip_fclose(arquivo);
    if (lidos < 0) return std::nullopt;
    e.dados = std::move(dados);
    return e;
}

}  // namespace

std::optional<std::vector<EntradaZip>> LeZip(const QByteArray &bytes, QString *motivo)
{
    zip_error_t erro;
    zip_error_init(&erro);
    // The 0 leaves the memory with the caller: libzip reads `bytes` in place, so it must outlive
    // the archive object.
    zip_source_t *fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    if (!fonte) {
        if (motivo) *motivo = textoDoErro(&erro);
        return std::nullopt;
    }
    Zip z(zip_open_from_source(fonte, ZIP_RDONLY, &erro));
    if (!z) {
        // The archive owns the source only once it has opened; after a failed open it must be
        // freed here.
        zip_source_free(fonte);
        if (motivo) *motivo = textoDoErro(&erro);
        return std::nullopt;
    }
    zip_error_fini(&erro);

    std::vector<EntradaZip> entradas;
    const zip_int64_t total = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        auto e = leEntrada(z.get(), zip_uint64_t(i));
        if (!e) {
            if (motivo) *motivo = QString::fromUtf8(zip_strerror(z.get()));
            return std::nullopt;
        }
        entradas.push_back(std::move(*e));
    }
    return entradas;
}

QByteArray MontaZip(const std::vector<EntradaZip> &entradas)
{
    auto falha = [](const QString &motivo) {
        return ErroAplicacao(QStringLiteral("Não foi possível montar o arquivo compactado: %1").arg(motivo));
    };

    zip_error_t erro;
    zip_error_init(&erro);
    // The archive is built in a memory buffer that outlives the archive object.
    zip_source_t *destino = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!destino) throw falha(textoDoErro(&erro));
    // The extra reference keeps the buffer alive after zip_close gives up the archive's own;
    // `guarda` releases it.
    zip_source_keep(destino);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> guarda(destino, zip_source_free);

    Zip z(zip_open_from_source(destino, ZIP_TRUNCATE, &erro));
    if (!z) throw falha(textoDoErro(&erro));
    zip_error_fini(&erro);

    for (const EntradaZip &e : entradas) {
        const QByteArray nome = e.nome.toUtf8();
        zip_int64_t indice;
        if (e.nome.endsWith(u'/')) {
            indice = zip_dir_add(z.get(), nome.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The data is not copied and is read only in zip_close, so `entradas` must stay
            // unchanged until then.
            zip_source_t *fonte = zip_source_buffer(z.get(), e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
            indice = fonte ? zip_file_add(z.get(), nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
            if (fonte && indice < 0) zip_source_free(fonte);
            if (indice >= 0) zip_set_file_compression(z.get(), zip_uint64_t(indice), ZIP_CM_DEFLATE, 0);
        }
        // A repeated name ends here too, since zip_file_add refuses it without the overwrite flag.
        if (indice < 0) throw falha(QString::fromUtf8(zip_strerror(z.get())));
        if (e.modificado) zip_file_set_mtime(z.get(), zip_uint64_t(indice), e.modificado, 0);
    }
    // Compression and writing happen here. On failure the archive stays open and `z` discards it.
    if (zip_close(z.get()) != 0) throw falha(QString::fromUtf8(zip_strerror(z.get())));
    z.release();  // zip_close freed it

    QByteArray resultado;
    if (zip_source_open(destino) != 0) throw falha(QString::fromUtf8(zip_error_strerror(zip_source_error(destino))));
    // The position at the end gives the size; the source is then rewound so that the read starts
    // at byte 0.
    zip_source_seek(destino, 0, SEEK_END);
    const zip_int64_t tamanho = zip_source_tell(destino);
    zip_source_seek(destino, 0, SEEK_SET);
    if (tamanho > 0) {
        resultado.resize(qsizetype(tamanho));
        if (zip_source_read(destino, resultado.data(), zip_uint64_t(tamanho)) != tamanho) {
            zip_source_close(destino);
            throw falha(QString::fromUtf8(zip_error_strerror(zip_source_error(destino))));
        }
    }
    zip_source_close(destino);
    return resultado;
}

}  // namespace q582
