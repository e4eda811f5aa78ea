#pragma once

namespace link {

// Payload formats: which of the steps JSON, Blowfish-ECB + hex, zlib + Base64 a payload text
// went through. The number is the key of the payload's parameter pair on the wire.
class DataTypes {
public:
    static constexpr int PLAIN = 0;
    static constexpr int SERIALIZED = 1;
    static constexpr int SERIALIZED_ENCRYPTED = 2;
    static constexpr int SERIALIZED_ENCRYPTED_COMPRESSED = 3;
    static constexpr int SERIALIZED_COMPRESSED = 4;
    static constexpr int ENCRYPTED = 5;
    static constexpr int ENCRYPTED_COMPRESSED = 6;
    static constexpr int COMPRESSED = 7;

    static constexpr bool isSerialized(int format) { return format >= 1 && format <= 4; }
    static constexpr bool isEncrypted(int format) {
        return format == 2 || format == 3 || format == 5 || format == 6;
    }
    static constexpr bool isCompressed(int format) {
        return format == 3 || format == 4 || format == 6 || format == 7;
    }
};

}  // namespace link
