// The temporary files of one print job: the HTML the browser reads (sealed on its
// way to disk), the PDF it writes and its profile folder, all named by one random
// stem in the temporary folder. All three are made here, exclusively and private
// to this user, so that a name planted in the shared folder beforehand is never
// used: a stem that meets one is dropped and another drawn.
#include "services/services.h"

#include <random>

#include "platform/platform.h"

constexpr int kStemDraws = 100;

static std::string drawStem() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> number(1, 99999999);
    return "corvana-print-" + std::to_string(number(generator));
}

static void setPaths(PrintState& job, const std::string& stem) {
    std::string folder = temporaryFolder();
    job.htmlPath = folder + stem + ".html";
    job.profilePath = folder + stem + "-profile";
    job.pdfPath = folder + stem + ".pdf";
}

static CreateOutcome createSealedHtml(const std::string& path, std::string_view html) {
    FileWriter writer;
    CreateOutcome outcome = openPrivateWriter(path, writer);
    if (outcome != CreateOutcome::Created) return outcome;
    writeSealedDocument(writer, html);
    return closeWriter(writer) ? CreateOutcome::Created : CreateOutcome::Failed;
}

// The empty PDF and the profile folder hold their names until the browser fills them.
static CreateOutcome createJobFiles(const PrintState& job, std::string_view html) {
    CreateOutcome outcome = createSealedHtml(job.htmlPath, html);
    if (outcome != CreateOutcome::Created) return outcome;
    outcome = createPrivateFile(job.pdfPath, "");
    if (outcome == CreateOutcome::Created) {
        outcome = createPrivateFolder(job.profilePath);
        if (outcome == CreateOutcome::Created) return outcome;
        removeFile(job.pdfPath);
    }
    removeFile(job.htmlPath);
    return outcome;
}

bool createPrintFiles(PrintState& job, std::string_view html) {
    for (int draw = 0; draw < kStemDraws; ++draw) {
        setPaths(job, drawStem());
        CreateOutcome outcome = createJobFiles(job, html);
        if (outcome == CreateOutcome::Created) return true;
        if (outcome == CreateOutcome::Failed) return false;
    }
    return false;
}

void removePrintFiles(const PrintState& job) {
    removeFile(job.htmlPath);
    removeFile(job.pdfPath);
    removeFolderTree(job.profilePath);
}
