namespace placeholder_editor {}
