namespace placeholder_typing_data {}
