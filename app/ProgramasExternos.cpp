#include "app/ProgramasExternos.h"

#include <QFileInfo>
#include <exception>

#include "common/CaminhoColetor.h"
#include "common/Configuracao.h"
#include "common/ExecutaPrograma.h"
#include "common/InstallationSettings.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const QString kFerramentaDuplicados = "Tolvanix.exe";

const QString kColetorPadrao = "C:\\ValidadorKestro2017\\ValidadorKestro.bat";

QString aspas(const QString& texto) { return '"' + texto + '"'; }

// Without an address the message leaves that line out: an empty one would
// send users looking for nothing.
QString ferramentaAusente(const QString& enderecoDownload, const QString& pasta) {
    const QString download = enderecoDownload.trimmed().isEmpty()
                                 ? QString()
                                 : "Faça um Donwload do Arquivo em: " + aspas(enderecoDownload) + "!\r\r";
    return "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
           "Arquivo: " +
           aspas(kFerramentaDuplicados) + "\r\r" + download + "Salve em: " + pasta;
}

const QString kProblemaDuplicados =
    "Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
    "               Favor Verificar !!!               ";

QString coletorAusente(const QString& caminho) {
    return "O arquivo " + caminho +
           " não foi encontrado! Verifique se o Coletor Kestro foi instalado corretamente ou se o caminho do "
           "arquivo esta definido corretamente!";
}

bool existe(const QString& caminho) { return QFileInfo(localPath(caminho)).isFile(); }

}  // namespace

void AcertaCadastrosDuplicados() {
    try {
        const QString pasta = executableFolder() + "/";
        const QString ferramenta = fileInFolder(pasta, kFerramentaDuplicados);
        if (!QFileInfo(ferramenta).isFile()) {
            messages().information(ferramentaAusente(InstallationSettings::load().enderecoDownload(), pasta));
            return;
        }
        // A tool that does not start is a problem, not a silent success.
        if (ExecutaPrograma(ferramenta)) return;
    } catch (const std::exception&) {}
    messages().information(kProblemaDuplicados);
}

QString CaminhoColetorKestro() {
    const QString configurado = LeCaminhoColetor();
    return existe(configurado) ? configurado : kColetorPadrao;
}

// The batch file itself is started, in its own folder: a path that names
// another kind of file is not handed to whatever opens that kind.
void AbreColetorKestro() {
    const QString coletor = CaminhoColetorKestro();
    if (!existe(coletor)) {
        messages().show({"ATENÇÃO", coletorAusente(coletor), MessageIcon::Information});
        return;
    }
    const QFileInfo arquivo(localPath(coletor));
    if (!ExecutaPrograma(arquivo.absoluteFilePath(), {}, arquivo.absolutePath()))
        messages().show({"ATENÇÃO", "Não foi possível iniciar o Coletor Kestro: " + coletor, MessageIcon::Error});
}

}  // namespace vrx
