#include "armovie_container.h"

#include <algorithm>

namespace moviewriters::rpl {

namespace {

std::string HeaderText(const ArmovieHeader& h, const std::vector<ArmovieChunk>& chunks, size_t catalogueOffset) {
    size_t evenChunkSize = 0, oddChunkSize = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        size_t& largest = i % 2 == 0 ? evenChunkSize : oddChunkSize;
        largest = std::max(largest, chunks[i].video.size() + chunks[i].sound.size());
    }
    std::string title = h.title;
    std::replace(title.begin(), title.end(), '\n', ' ');
    title = title.substr(0, 200);  // readers keep lines short

    std::string text = "ARMovie\n";
    text += title + "\n";
    text += "Flickwright test movie\n";
    text += "Flickwright RPL writer\n";
    text += std::to_string(h.videoFormat) + " video format\n";
    text += std::to_string(h.width) + " pixels wide\n";
    text += std::to_string(h.height) + " pixels high\n";
    text += std::to_string(h.bitsPerPixel) + " bits per pixel\n";
    text += h.framesPerSecond + " frames per second\n";
    if (h.soundFormat == 0) {
        text += "0 no sound\n0\n0\n0\n";
    } else {
        text += std::to_string(h.soundFormat) + " sound format\n";
        text += std::to_string(h.soundRate) + " Hz\n";
        text += std::to_string(h.soundChannels) + (h.soundChannels == 1 ? " channel\n" : " channels\n");
        text += h.soundPrecision + "\n";
    }
    text += std::to_string(h.framesPerChunk) + " frames per chunk\n";
    // The header holds the index of the last chunk, not the count.
    text += std::to_string(static_cast<long long>(chunks.size()) - 1) + " last chunk\n";
    text += std::to_string(evenChunkSize) + " even chunk size\n";
    text += std::to_string(oddChunkSize) + " odd chunk size\n";
    text += std::to_string(catalogueOffset) + " offset to chunk catalogue\n";
    text += "0 offset to sprite\n";
    text += "0 size of sprite\n";
    text += "-1 offset to key frames\n";
    return text;
}

std::string CatalogueText(const std::vector<ArmovieChunk>& chunks, size_t firstChunkOffset) {
    std::string text;
    size_t offset = firstChunkOffset;
    for (const ArmovieChunk& chunk : chunks) {
        text += std::to_string(offset) + "," + std::to_string(chunk.video.size()) + ";" +
                std::to_string(chunk.sound.size()) + "\n";
        offset += chunk.video.size() + chunk.sound.size();
    }
    return text;
}

}  // namespace

std::vector<uint8_t> AssembleArmovie(const ArmovieHeader& header, const std::vector<ArmovieChunk>& chunks) {
    // Offsets are written as text, so their lengths depend on their values: settle them by repetition.
    std::string headerText, catalogueText;
    size_t catalogueOffset = 0, firstChunkOffset = 0;
    for (;;) {
        headerText = HeaderText(header, chunks, catalogueOffset);
        catalogueText = CatalogueText(chunks, firstChunkOffset);
        const size_t settledCatalogue = headerText.size();
        const size_t settledFirstChunk = settledCatalogue + catalogueText.size();
        if (settledCatalogue == catalogueOffset && settledFirstChunk == firstChunkOffset)
            break;
        catalogueOffset = settledCatalogue;
        firstChunkOffset = settledFirstChunk;
    }

    std::vector<uint8_t> file(headerText.begin(), headerText.end());
    file.insert(file.end(), catalogueText.begin(), catalogueText.end());
    for (const ArmovieChunk& chunk : chunks) {
        file.insert(file.end(), chunk.video.begin(), chunk.video.end());
        file.insert(file.end(), chunk.sound.begin(), chunk.sound.end());
    }
    return file;
}

}  // namespace moviewriters::rpl
