/*
 * Builds protocol messages through Message, adding fields in order; the string_view overload
 * passes pre-joined fields as one field.
 */
#include "messagebuilders.h"

#include "message.h"

std::string message(std::string_view command, std::initializer_list<std::string_view> fields)
{
    Message built(command);
    for (std::string_view field : fields)
        built.add(field);
    return built.text();
}

std::string message(std::string_view command, std::string_view fields)
{
    return message(command, {fields});
}
